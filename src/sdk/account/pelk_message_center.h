#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "sdk/account/pelk_guard.h"
#include "sdk/account/pelk_results.h"

/// The account binding's dispatcher: receives every result of the adapter library, on any thread.
/// Crash callbacks (1011, 1012), web-view script calls (413) and short links (912) are answered on
/// the calling thread; every other result waits in a queue and one is routed per frame, on the
/// main thread, to the handler of the module that owns its method id. The queue's lock is held
/// only to add or take a result, never while a handler or subscriber runs, so that a subscriber
/// on any thread may cause new results without waiting for another.
namespace Nimbra::Pelk {

/// One received result.
class RetArgsWrapper : public Object {
 public:
  RetArgsWrapper(int32_t id, Text json) : methodId(id), retJson(std::move(json)) {}

  int32_t get_MethodId() const { return methodId; }
  Text get_RetJson() const { return retJson; }

 private:
  int32_t methodId;
  Text retJson;
};

class PelkMessageCenter : public Engine::Component {
 public:
  /// The component on the persistent scene object "PelkMessageCenter", made on first use.
  static Ref<PelkMessageCenter> get_Instance();

  /// Registers the result callback with the library.
  void Init();

  /// The library's result callback: the crash handler's text for 1011 and 1012, else empty.
  static std::string OnPelkRet(int32_t methodId, const Text& json);

  /// Engine messages: the Base64 of, or the plain, "<method id>@&@<JSON>".
  void OnPelkMessage(const std::string& text);
  void OnWakeLogin(const std::string& text);

  static Ref<PelkLoginRet> GetWakeUpLoginRet();
  static void ClearWakeUpLoginRet();

  /// Routes one result to its module's handler by its method id.
  static void ParaseDelegate(Ref<RetArgsWrapper> wrapper);
  /// Routes a crash callback and gives its handler's text.
  static std::string SynchronousDelegate(Ref<RetArgsWrapper> wrapper);

  /// How many results wait to be routed.
  static int PendingCount();

  void OnFrame() override;

 private:
  /// Splits "<id>@&@<JSON>" at its first separator and hands both on.
  static void Dispatch(const std::string& text);
  static void RouteGuarded(const Ref<RetArgsWrapper>& wrapper);

  HOST_ONLY inline static std::mutex wakeUpLock;
  HOST_ONLY inline static Text wakeUpLoginRet;
  HOST_ONLY inline static std::recursive_mutex queueLock;
  HOST_ONLY inline static std::deque<Ref<RetArgsWrapper>> resultQueue;
  HOST_ONLY inline static Ref<PelkMessageCenter> instance;
};

}  // namespace Nimbra::Pelk
