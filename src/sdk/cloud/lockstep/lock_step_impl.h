#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/lockstep/lock_steper.h"

/// The lock-step session over the game-cloud library. The library answers the newest peer of
/// this type by name; results and frames arrive in the native pump.
namespace Nimbra::LockStep {

/// A frame's time as the library counts it, in tenths of a millisecond: a time beyond its range
/// is its nearest end, and one that is no number is none.
HOST_ONLY std::int32_t LibraryTicks(float seconds);

class LockStepImpl : public LockSteper {
 public:
  void add_StateChangedEvent(const StateChangedEventHandler& handler) override {
    StateChangedEvent.Add(handler);
  }
  void remove_StateChangedEvent(const StateChangedEventHandler& handler) override {
    StateChangedEvent.Remove(handler);
  }
  void add_BroadcastEvent(const BroadcastEventHandler& handler) override {
    BroadcastEvent.Add(handler);
  }
  void remove_BroadcastEvent(const BroadcastEventHandler& handler) override {
    BroadcastEvent.Remove(handler);
  }
  std::uint32_t get_PlayerID() override;
  bool get_HasLogined() override;
  bool get_HasStarted() override;
  LockStepStatus GetStatus() override;
  bool Initialize(const Ref<LockStepInitializeInfo>& initInfo) override;
  bool Initialize(const Ref<LockStepInitializeInfo>& initInfo,
                  const Ref<IBufferStrategy>& bufferStrategy) override;
  void Login(const std::optional<Bytes>& accessInfo, const LoginEventHandler& callback) override;
  void Logout(const LogoutEventHandler& callback) override;
  void Ready(const ReadyEventHandler& callback) override;
  bool ReconnectManually() override;
  bool Input(const std::optional<Bytes>& data, bool rawUdp, LockStepInputFlag flag) override;
  bool Input(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
             LockStepInputFlag flag) override;
  Ref<FrameInfo> PopFrame() override;
  bool Write(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
             LockStepInputFlag flag) override;
  bool ReadFrame(const Ref<FrameInfo>& frame) override;
  bool SendBroadcast(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                     LockStepBroadcastFlag flag) override;
  bool SendToServer(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp);
  void Seek(std::int32_t start, std::int32_t count, std::int32_t frameIntervalMs);
  std::int32_t GetCurrentMaxFrameId() override;
  std::uint32_t GetLastInputSeqId() override;
  void SetStartFrame(std::int32_t frameId) override;
  void GetSpeed(std::int32_t& udp, std::int32_t& tcp) override;
  bool SetUserData(const std::string& key, const std::string& value) override;
  void NotifyLoadingBegin() override;
  void NotifyLoadingEnd() override;
  void GetFlowStat(std::uint32_t& incomingBytes, std::uint32_t& outgoingBytes) override;
  void EnableMesh(bool enabled) override;
  void SetCommonConfig(const std::string& config) override;
  std::int32_t GetNetworkStat(const std::string& key) override;

  void OnUpdate(float deltaTime) override;
  // Native notifications, reached by their names. A result that does not decode is dropped.
  void OnLoginProc(const Bytes& bytes);
  void OnLogoutProc(const Bytes& bytes);
  void OnReadyProc(const Bytes& bytes);
  void OnStateChangedProc(std::int32_t state, const Bytes& bytes);
  void OnBroadcastProc(const Bytes& bytes);

  Event<void(LockStepState, const Ref<LockStepResult>&)> StateChangedEvent;
  Event<void(const Ref<FrameCollection>&)> BroadcastEvent;
  Ref<LockStepInitializeInfo> initInfo;
  Ref<IBufferStrategy> bufferStrategy;
  bool hasReady = false;
  LoginEventHandler loginEventHandler;
  LogoutEventHandler logoutEventHandler;
  ReadyEventHandler readyEventHandler;

 private:
  Bytes recvBuffer;
};

/// What both strategies share: the owner, and inputs passed straight to it.
class OwnedBufferStrategy : public IBufferStrategy {
 public:
  bool OnInput(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
               LockStepInputFlag flag) override;
  void Update() override {}
  Ref<ILockStep> get_Steper() override { return steper; }
  void set_Steper(const Ref<ILockStep>& owner) override { steper = owner; }

 protected:
  Ref<ILockStep> steper;
};

/// Pops into one frame that it keeps and refills: copy a frame before the next pop to keep it.
class DefaultBufferStrategy : public OwnedBufferStrategy {
 public:
  Ref<FrameInfo> OnPopFrame() override;

  Ref<FrameInfo> frame = New<FrameInfo>();
};

/// Pops into a new frame each time.
class JitterBufferStrategy : public OwnedBufferStrategy {
 public:
  Ref<FrameInfo> OnPopFrame() override;
};

/// The room maker for trials: asks the relay for a room and gives its players' access texts.
class LockStepTest : public Object {
 public:
  void Initialize(const std::string& url, const Ref<LockStepCreateRoomInitInfo>& initInfo);
  bool IsCreatingRoom();
  bool IsFinishedCreated();
  /// None until the room is made.
  Ref<LockStepRoomUserCollection> GetRoomUserCollection();
  void Update();
};

}  // namespace Nimbra::LockStep
