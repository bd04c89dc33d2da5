/*
 * Runs a lock-step session on the native library and turns its encoded answers into records and
 * callbacks. Initialize starts the library and installs a buffer strategy; Login, Logout and Ready
 * store a handler that the matching On...Proc method calls with the decoded answer. An input goes
 * from Input through the strategy to Write, and a frame is fetched from PopFrame through the
 * strategy to ReadFrame, which decodes it from one reused buffer. PopFrame gives nothing until a
 * successful ready answer has set hasReady.
 */
#include "sdk/cloud/lockstep/lock_step_impl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "reflect/registry.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"
#include "sdk/cloud/facade/nimbra.h"

namespace Nimbra::LockStep {
namespace {

// Must equal the name the class is registered under, since get_Instance finds the type by this
// text.
constexpr const char* kImplementation = "Nimbra.LockStep.LockStepImpl";
constexpr std::int32_t kRoomDetailSize = 102400;

// The bytes a send may take: all of them for -1 and for a length beyond the array (none for no
// array), and none for another negative length, so that the library never reads past the array.
std::int32_t SendLength(const std::optional<Bytes>& data, std::int32_t len) {
  const auto size = data ? static_cast<std::int32_t>(data->size()) : 0;
  // With a 10-byte array, -1 and 25 both give 10, 4 gives 4, and -3 gives -1, which the senders
  // refuse.
  if (len == -1 || len > size) return size;
  return len < 0 ? -1 : len;
}

const std::uint8_t* BytesOf(const std::optional<Bytes>& data) {
  return data ? data->data() : nullptr;
}

// Null stands for bytes that do not decode; the On...Proc methods test for it before they call a
// handler.
Ref<LockStepResult> ResultOf(const Bytes& bytes) {
  const Ref<LockStepResult> result = New<LockStepResult>();
  return result->DecodeView(bytes) ? result : nullptr;
}

}  // namespace

Ref<LockSteper> LockSteper::get_Instance() {
  if (instance) return instance;
  // An unregistered name, or a type with no create function, leaves the instance empty: the caller
  // gets null and the next call looks again.
  if (const Reflect::Type* type = Reflect::Find(kImplementation); type && type->create) {
    instance = Ref<Object>(type->create()).As<LockSteper>();
  }
  return instance;
}

std::uint32_t LockStepImpl::get_PlayerID() {
  return NATIVE_CALL("nimbra", nimbra_lockstep_get_playerID)();
}

bool LockStepImpl::get_HasLogined() { return NATIVE_CALL("nimbra", nimbra_lockstep_has_logined)(); }

bool LockStepImpl::get_HasStarted() { return NATIVE_CALL("nimbra", nimbra_lockstep_has_started)(); }

LockStepStatus LockStepImpl::GetStatus() {
  return static_cast<LockStepStatus>(NATIVE_CALL("nimbra", nimbra_lockstep_get_status)());
}

bool LockStepImpl::Initialize(const Ref<LockStepInitializeInfo>& info) {
  // Keeps its id and its registration for calls by name; from now on it takes a step each frame.
  const Ref<HelvarObjectManager> manager = HelvarObjectManager::get_Instance();
  Reflectible = false;
  AcceptUpdates = true;
  manager->AddAcceptUpdatedObject(RefTo(this));
  INimbra::get_Instance();
  manager->Announce();
  if (!info) return true;
  return Initialize(info, nullptr);
}

// Unlike the overload above, this one does not register for frame steps. The strategy is installed
// after the library has accepted the settings, so a failed start leaves the former one in place.
bool LockStepImpl::Initialize(const Ref<LockStepInitializeInfo>& info,
                              const Ref<IBufferStrategy>& strategy) {
  if (!info) return false;
  initInfo = info;
  std::optional<Bytes> bytes;
  // The order of the two tests matters: the bytes exist only once Encode has succeeded, and the
  // library call reads them.
  if (!info->Encode(bytes) || !NATIVE_CALL("nimbra", nimbra_lockstep_init)(
                                  bytes->data(), static_cast<std::int32_t>(bytes->size()))) {
    return false;
  }
  bufferStrategy = strategy ? strategy : Ref<IBufferStrategy>(New<DefaultBufferStrategy>());
  // Without an owner the strategies below refuse inputs and pop nothing.
  bufferStrategy->set_Steper(RefTo<ILockStep>(this));
  // A new size takes a new buffer at the next frame read.
  recvBuffer.clear();
  return true;
}

void LockStepImpl::Login(const std::optional<Bytes>& accessInfo,
                         const LoginEventHandler& callback) {
  // Stored before the library is called, so an answer that arrives during the call already finds
  // the new handler.
  loginEventHandler = callback;
  NATIVE_CALL("nimbra", nimbra_lockstep_login)(
      BytesOf(accessInfo), accessInfo ? static_cast<std::int32_t>(accessInfo->size()) : 0);
}

void LockStepImpl::Logout(const LogoutEventHandler& callback) {
  logoutEventHandler = callback;
  NATIVE_CALL("nimbra", nimbra_lockstep_logout)();
}

void LockStepImpl::Ready(const ReadyEventHandler& callback) {
  readyEventHandler = callback;
  // Holds back PopFrame until the new answer arrives. It comes before the library call, so that an
  // answer given during the call is not undone.
  hasReady = false;
  NATIVE_CALL("nimbra", nimbra_lockstep_ready)();
}

bool LockStepImpl::ReconnectManually() {
  return NATIVE_CALL("nimbra", nimbra_lockstep_reconnect_manually)();
}

bool LockStepImpl::Input(const std::optional<Bytes>& data, bool rawUdp, LockStepInputFlag flag) {
  return Input(data, -1, rawUdp, flag);
}

bool LockStepImpl::Input(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                         LockStepInputFlag flag) {
  return bufferStrategy && bufferStrategy->OnInput(data, len, rawUdp, flag);
}

// Not ready, no strategy and no waiting frame all give null, so the caller cannot tell them apart.
Ref<FrameInfo> LockStepImpl::PopFrame() {
  if (!hasReady || !bufferStrategy) return nullptr;
  return bufferStrategy->OnPopFrame();
}

// Strategies come here to do the real sending. Unlike the two sends below it refuses a missing
// array, while an empty one goes out with length 0.
bool LockStepImpl::Write(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                         LockStepInputFlag flag) {
  const std::int32_t length = SendLength(data, len);
  if (!data || length < 0) return false;
  return NATIVE_CALL("nimbra", nimbra_lockstep_input)(data->data(), length, rawUdp,
                                                      static_cast<std::int32_t>(flag));
}

bool LockStepImpl::ReadFrame(const Ref<FrameInfo>& frame) {
  if (!frame || !initInfo) return false;
  // The buffer is sized at the first read after Initialize and then reused. The floor of 1 keeps a
  // MaxBufferSize of 0 from giving an empty buffer, and one of -5 from becoming an enormous size
  // in the cast.
  if (recvBuffer.empty())
    recvBuffer.resize(static_cast<size_t>(std::max(initInfo->MaxBufferSize, 1)));
  auto size = static_cast<std::int32_t>(recvBuffer.size());
  if (!NATIVE_CALL("nimbra", nimbra_lockstep_popframe)(recvBuffer.data(), &size)) return false;
  // The frame record says how far it reaches; the length that came back is not needed for it.
  return frame->DecodeView(recvBuffer);
}

bool LockStepImpl::SendBroadcast(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                                 LockStepBroadcastFlag flag) {
  const std::int32_t length = SendLength(data, len);
  if (length < 0) return false;
  return NATIVE_CALL("nimbra", nimbra_lockstep_send_broadcast)(BytesOf(data), length, rawUdp,
                                                               static_cast<std::int32_t>(flag));
}

bool LockStepImpl::SendToServer(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp) {
  const std::int32_t length = SendLength(data, len);
  if (length < 0) return false;
  return NATIVE_CALL("nimbra", nimbra_lockstep_send_to_server)(BytesOf(data), length, rawUdp);
}

void LockStepImpl::Seek(std::int32_t start, std::int32_t count, std::int32_t frameIntervalMs) {
  NATIVE_CALL("nimbra", nimbra_lockstep_seek)(start, count, frameIntervalMs);
}

std::int32_t LockStepImpl::GetCurrentMaxFrameId() {
  return NATIVE_CALL("nimbra", nimbra_lockstep_get_current_max_frameId)();
}

std::uint32_t LockStepImpl::GetLastInputSeqId() {
  return NATIVE_CALL("nimbra", nimbra_lockstep_get_last_input_seq_id)();
}

void LockStepImpl::SetStartFrame(std::int32_t frameId) {
  NATIVE_CALL("nimbra", nimbra_lockstep_set_start_point)(frameId);
}

void LockStepImpl::GetSpeed(std::int32_t& udp, std::int32_t& tcp) {
  NATIVE_CALL("nimbra", nimbra_lockstep_get_speed)(&udp, &tcp);
}

bool LockStepImpl::SetUserData(const std::string& key, const std::string& value) {
  return NATIVE_CALL("nimbra", nimbra_set_user_data)(key.c_str(), value.c_str());
}

void LockStepImpl::NotifyLoadingBegin() { NATIVE_CALL("nimbra", nimbra_notify_loading_begin)(); }

void LockStepImpl::NotifyLoadingEnd() { NATIVE_CALL("nimbra", nimbra_notify_loading_end)(); }

void LockStepImpl::GetFlowStat(std::uint32_t& incomingBytes, std::uint32_t& outgoingBytes) {
  NATIVE_CALL("nimbra", nimbra_lockstep_get_flow_stat)(&incomingBytes, &outgoingBytes);
}

void LockStepImpl::EnableMesh(bool enabled) {
  NATIVE_CALL("nimbra", nimbra_lockstep_enable_mesh)(enabled);
}

void LockStepImpl::SetCommonConfig(const std::string& config) {
  if (config.empty()) return;
  NATIVE_CALL("nimbra", nimbra_lockstep_setcommonconfig)(
      reinterpret_cast<const std::uint8_t*>(config.data()),
      static_cast<std::int32_t>(config.size()));
}

std::int32_t LockStepImpl::GetNetworkStat(const std::string& key) {
  if (key.empty()) return -1;
  return NATIVE_CALL("nimbra", nimbra_lockstep_get_network_stat)(
      reinterpret_cast<const std::uint8_t*>(key.data()), static_cast<std::int32_t>(key.size()));
}

std::int32_t LibraryTicks(float seconds) {
  // NaN would pass through the clamp unchanged, so it is turned away first.
  if (std::isnan(seconds)) return 0;
  // A frame of 0.02 seconds gives about 200 ticks; 300000 seconds would give 3000000000, beyond
  // 2147483647, and is held at that end. The clamp comes before the cast because converting an
  // out-of-range value to an integer is undefined.
  const double ticks = static_cast<double>(seconds * 10000);
  return static_cast<std::int32_t>(
      std::clamp(ticks, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// The library steps first, so the strategy's Update runs on the state after that step. Without a
// strategy the library is still stepped.
void LockStepImpl::OnUpdate(float deltaTime) {
  NATIVE_CALL("nimbra", nimbra_lockstep_update)(LibraryTicks(deltaTime));
  if (bufferStrategy) bufferStrategy->Update();
}

void LockStepImpl::OnLoginProc(const Bytes& bytes) {
  if (const Ref<LockStepResult> result = ResultOf(bytes); result && loginEventHandler) {
    loginEventHandler(result);
  }
}

void LockStepImpl::OnLogoutProc(const Bytes& bytes) {
  if (const Ref<LockStepResult> result = ResultOf(bytes); result && logoutEventHandler) {
    logoutEventHandler(result);
  }
}

void LockStepImpl::OnReadyProc(const Bytes& bytes) {
  const Ref<LockStepResult> result = ResultOf(bytes);
  if (!result) return;
  // The handler hears failures as well. It runs before hasReady is set, so a PopFrame inside it
  // still gives none on a first success.
  if (readyEventHandler) readyEventHandler(result);
  if (result->IsSuccess()) hasReady = true;
}

void LockStepImpl::OnStateChangedProc(std::int32_t state, const Bytes& bytes) {
  if (const Ref<LockStepResult> outcome = ResultOf(bytes); outcome && StateChangedEvent) {
    StateChangedEvent(static_cast<LockStepState>(state), outcome);
  }
}

void LockStepImpl::OnBroadcastProc(const Bytes& bytes) {
  // A new collection is made for each broadcast, so a listener may keep the one it is given.
  const Ref<FrameCollection> frames = New<FrameCollection>();
  if (frames->DecodeView(bytes) && BroadcastEvent) BroadcastEvent(frames);
}

bool OwnedBufferStrategy::OnInput(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                                  LockStepInputFlag flag) {
  return steper && steper->Write(data, len, rawUdp, flag);
}

Ref<FrameInfo> DefaultBufferStrategy::OnPopFrame() {
  if (!steper) return nullptr;
  // The kept frame is emptied before the read, so a frame handed out earlier loses its contents
  // even when this pop gives none.
  frame->Clear();
  return steper->ReadFrame(frame) ? frame : nullptr;
}

Ref<FrameInfo> JitterBufferStrategy::OnPopFrame() {
  if (!steper) return nullptr;
  const Ref<FrameInfo> frame = New<FrameInfo>();
  return steper->ReadFrame(frame) ? frame : nullptr;
}

void LockStepTest::Initialize(const std::string& url,
                              const Ref<LockStepCreateRoomInitInfo>& initInfo) {
  std::optional<Bytes> bytes;
  // Without a usable record no room is asked for, and the shared session's settings stay as they
  // are.
  if (!initInfo || !initInfo->Encode(bytes)) return;
  NATIVE_CALL("nimbra", nimbra_lockstep_test_init_create_room)(
      url.c_str(), bytes->data(), static_cast<std::int32_t>(bytes->size()));
  if (const Ref<LockSteper> steper = LockSteper::get_Instance()) {
    steper->SetCommonConfig(R"({"SyncTimeoutMS":500, "SyncPredictTimeMS":60})");
  }
}

bool LockStepTest::IsCreatingRoom() {
  return NATIVE_CALL("nimbra", nimbra_lockstep_test_is_creating_room)();
}

bool LockStepTest::IsFinishedCreated() {
  return NATIVE_CALL("nimbra", nimbra_lockstep_test_finished_created_room)();
}

Ref<LockStepRoomUserCollection> LockStepTest::GetRoomUserCollection() {
  Bytes buffer(kRoomDetailSize);
  // Goes in as the room available; the decoding takes the whole buffer and does not use the size
  // that comes back.
  std::int32_t size = kRoomDetailSize;
  if (!NATIVE_CALL("nimbra", nimbra_lockstep_test_get_room_detail_info)(buffer.data(), &size)) {
    return nullptr;
  }
  const Ref<LockStepRoomUserCollection> users = New<LockStepRoomUserCollection>();
  return users->DecodeView(buffer) ? users : nullptr;
}

void LockStepTest::Update() { NATIVE_CALL("nimbra", nimbra_loackstep_test_update)(); }

}  // namespace Nimbra::LockStep
