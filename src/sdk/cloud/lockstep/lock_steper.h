#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/lockstep/i_lock_step.h"
#include "sdk/cloud/lockstep/lockstep_records.h"

/// Lock-step frame synchronisation: the players of a room send inputs to a relay, which bundles
/// them into numbered frames that every player pops in order. One session per process: the
/// object that `Instance` makes, by the implementation's type name. Main thread only.
namespace Nimbra::LockStep {

using LoginEventHandler = Callback<void(const Ref<LockStepResult>&)>;
using LogoutEventHandler = Callback<void(const Ref<LockStepResult>&)>;
using ReadyEventHandler = Callback<void(const Ref<LockStepResult>&)>;
using StateChangedEventHandler =
    Callback<void(LockStepState state, const Ref<LockStepResult>& result)>;
using BroadcastEventHandler = Callback<void(const Ref<FrameCollection>& frames)>;
using RecvedFrameEventHandler = Callback<void(std::int32_t numberOfReceivedFrames)>;

/// How inputs go out and frames are popped; its owner does the sending and reading.
class IBufferStrategy : public Object {
 public:
  virtual bool OnInput(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                       LockStepInputFlag flag) = 0;
  /// The next frame, or none.
  virtual Ref<FrameInfo> OnPopFrame() = 0;
  virtual void Update() = 0;
  /// The session that owns the strategy.
  virtual Ref<ILockStep> get_Steper() = 0;
  virtual void set_Steper(const Ref<ILockStep>& steper) = 0;
};

class LockSteper : public ILockStep {
 public:
  /// Made on the first call, by the type name of the implementation.
  static Ref<LockSteper> get_Instance();

  /// Connection trouble and its end.
  virtual void add_StateChangedEvent(const StateChangedEventHandler& handler) = 0;
  virtual void remove_StateChangedEvent(const StateChangedEventHandler& handler) = 0;
  /// Broadcasts of the other players and the game server.
  virtual void add_BroadcastEvent(const BroadcastEventHandler& handler) = 0;
  virtual void remove_BroadcastEvent(const BroadcastEventHandler& handler) = 0;
  virtual std::uint32_t get_PlayerID() = 0;
  virtual bool get_HasLogined() = 0;
  virtual bool get_HasStarted() = 0;
  virtual LockStepStatus GetStatus() = 0;
  /// Takes a step each frame from now on; with no record it does nothing more and gives true.
  virtual bool Initialize(const Ref<LockStepInitializeInfo>& initInfo) = 0;
  /// Without a strategy, one that pops into a frame it reuses.
  virtual bool Initialize(const Ref<LockStepInitializeInfo>& initInfo,
                          const Ref<IBufferStrategy>& bufferStrategy) = 0;
  /// `callback` hears the outcome, as do the callbacks of later logins until another is given.
  virtual void Login(const std::optional<Bytes>& accessInfo, const LoginEventHandler& callback) = 0;
  virtual void Logout(const LogoutEventHandler& callback) = 0;
  /// Frames pop only after a successful answer to the latest `Ready`.
  virtual void Ready(const ReadyEventHandler& callback) = 0;
  virtual bool ReconnectManually() = 0;
  /// The whole of `data`.
  virtual bool Input(const std::optional<Bytes>& data, bool rawUdp, LockStepInputFlag flag) = 0;
  /// Through the strategy; false before `Initialize`.
  virtual bool Input(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                     LockStepInputFlag flag) = 0;
  /// The next frame once the room is ready, or none.
  virtual Ref<FrameInfo> PopFrame() = 0;
  /// The length follows the rule of `Write`; no array sends an empty block.
  virtual bool SendBroadcast(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                             LockStepBroadcastFlag flag) = 0;
  virtual std::int32_t GetCurrentMaxFrameId() = 0;
  virtual std::uint32_t GetLastInputSeqId() = 0;
  virtual void SetStartFrame(std::int32_t frameId) = 0;
  virtual void GetSpeed(std::int32_t& udp, std::int32_t& tcp) = 0;
  virtual bool SetUserData(const std::string& key, const std::string& value) = 0;
  virtual void NotifyLoadingBegin() = 0;
  virtual void NotifyLoadingEnd() = 0;
  virtual void GetFlowStat(std::uint32_t& incomingBytes, std::uint32_t& outgoingBytes) = 0;
  /// Accepted; this library has no mesh mode.
  virtual void EnableMesh(bool enabled) = 0;
  /// Nothing for an empty text.
  virtual void SetCommonConfig(const std::string& config) = 0;
  /// -1 for an empty key.
  virtual std::int32_t GetNetworkStat(const std::string& key) = 0;

 private:
  inline static Ref<LockSteper> instance;
};

}  // namespace Nimbra::LockStep
