#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/lockstep/lockstep_records.h"

/// Lock-step frame synchronisation: the players of a room send inputs to a relay, which bundles
/// them into numbered frames that every player pops in order. One session per process: the
/// object that `Instance` makes, by the implementation's type name. Main thread only.
namespace Nimbra::LockStep {

using LoginEventHandler = Callback<void(const Ref<LockStepResult>&)>;
using LogoutEventHandler = Callback<void(const Ref<LockStepResult>&)>;
using ReadyEventHandler = Callback<void(const Ref<LockStepResult>&)>;

class LockSteper;

/// How inputs go out and frames are popped; its owner does the sending and reading.
class IBufferStrategy : public Object {
 public:
  virtual bool OnInput(const Bytes& data, std::int32_t len, bool rawUdp,
                       LockStepInputFlag flag) = 0;
  /// The next frame, or none.
  virtual Ref<FrameInfo> OnPopFrame() = 0;
  virtual void Update() = 0;

  Ref<LockSteper> Steper;
};

class LockSteper : public HelvarObject {
 public:
  /// Made on the first call, by the type name of the implementation.
  static Ref<LockSteper> get_Instance();

  virtual std::uint32_t get_PlayerID() = 0;
  virtual bool get_HasLogined() = 0;
  virtual bool get_HasStarted() = 0;
  virtual LockStepStatus GetStatus() = 0;
  virtual bool Initialize(const Ref<LockStepInitializeInfo>& initInfo) = 0;
  virtual bool Initialize(const Ref<LockStepInitializeInfo>& initInfo,
                          const Ref<IBufferStrategy>& bufferStrategy) = 0;
  virtual void Login(const Bytes& accessInfo, const LoginEventHandler& callback) = 0;
  virtual void Logout(const LogoutEventHandler& callback) = 0;
  virtual void Ready(const ReadyEventHandler& callback) = 0;
  virtual bool ReconnectManually() = 0;
  virtual bool Input(const Bytes& data, bool rawUdp, LockStepInputFlag flag) = 0;
  virtual bool Input(const Bytes& data, std::int32_t len, bool rawUdp, LockStepInputFlag flag) = 0;
  /// The next frame once the room is ready, or none.
  virtual Ref<FrameInfo> PopFrame() = 0;
  /// Sends `len` bytes of `data` for the strategy; the length is bounded by the array.
  virtual bool Write(const Bytes& data, std::int32_t len, bool rawUdp, LockStepInputFlag flag) = 0;
  /// Fills `frame` with the oldest waiting frame, for the strategy.
  virtual bool ReadFrame(const Ref<FrameInfo>& frame) = 0;
  virtual bool SendBroadcast(const Bytes& data, std::int32_t len, bool rawUdp,
                             LockStepBroadcastFlag flag) = 0;
  virtual std::int32_t GetCurrentMaxFrameId() = 0;
  virtual std::uint32_t GetLastInputSeqId() = 0;
  virtual void SetStartFrame(std::int32_t frameId) = 0;
  virtual void GetSpeed(std::int32_t& udp, std::int32_t& tcp) = 0;
  virtual bool SetUserData(const std::string& key, const std::string& value) = 0;
  virtual void NotifyLoadingBegin() = 0;
  virtual void NotifyLoadingEnd() = 0;
  virtual void GetFlowStat(std::uint32_t& incomingBytes, std::uint32_t& outgoingBytes) = 0;
  virtual void EnableMesh(bool enabled) = 0;
  virtual void SetCommonConfig(const std::string& config) = 0;
  virtual std::int32_t GetNetworkStat(const std::string& key) = 0;

  Event<void(LockStepState, const Ref<LockStepResult>&)> StateChangedEvent;
  Event<void(const Ref<FrameCollection>&)> BroadcastEvent;

 private:
  inline static Ref<LockSteper> instance;
};

}  // namespace Nimbra::LockStep
