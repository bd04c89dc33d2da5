#pragma once

#include <atomic>
#include <string>

#include "base/event.h"
#include "sdk/account/pelk_guard.h"
#include "sdk/account/pelk_results.h"

/// The account SDK binding's start: sets the logger's level from the build kind, registers the
/// result callback with the adapter library and starts the crash channels, once per process. Main
/// thread.
namespace Nimbra::Pelk {

class Pelk {
 public:
  inline static const std::string LibName = "PelkMotraAdapter";
  /// Set by the game from its build kind before `Init`.
  inline static bool isDebug = true;
  inline static Event<void(Ref<PelkBaseRet>)> InitRetEvent;

  static void Init();
  static bool IsInitialized();

  /// The handler of the start's result.
  static void OnInitRet(const Text& json);

 private:
  inline static std::atomic<bool> initialized = false;
};

}  // namespace Nimbra::Pelk
