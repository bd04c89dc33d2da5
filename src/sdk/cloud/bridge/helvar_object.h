#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "reflect/annotations.h"
#include "reflect/object.h"
#include "sdk/cloud/result.h"

/// The base of every peer of a native game-cloud object. A reflectible peer takes an id that
/// native callbacks address it by; a peer may also ask for a step each frame. Peers join the
/// object manager when they are made and leave it in the manager's first frame after `Destroy`.
/// Make peers with `New`: the manager holds them until then. Main thread only.
namespace Nimbra {

class HelvarObject : public Object {
 public:
  HelvarObject();
  HelvarObject(bool reflectible, bool acceptUpdates);

  /// Sets the flags again and registers again.
  void Initialize(bool reflectible, bool acceptUpdates);

  /// Marks the peer; the manager drops it next frame.
  virtual void Destroy() { Removable = true; }
  virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
  virtual void OnTimeOut() {}
  virtual void PerformVoidMethodWithId(std::int32_t methodId) { (void)methodId; }
  virtual void PerformVoidMethodWithParam(std::int32_t methodId, const std::string& param) {
    (void)methodId;
    (void)param;
  }
  /// `buff` is valid only during the call.
  HOST_ONLY virtual void PerformVoidMethodWithBuffer(std::int32_t methodId,
                                                     const std::uint8_t* buff,
                                                     std::int32_t buffLen) {
    (void)methodId;
    (void)buff;
    (void)buffLen;
  }
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }
  virtual void OnDisable() {}

  /// The next id to give; it starts at 1 and, past the largest, goes back to 1.
  inline static std::uint64_t s_objectId = 1;

  std::uint64_t ObjectId = 0;
  bool AcceptUpdates = false;
  bool Reflectible = true;
  float UpdateTimeLeft = -1.0f;
  bool Removable = false;

 private:
  void Register();
};

}  // namespace Nimbra
