#include "sdk/cloud/queue/queue_service.h"

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"

namespace Nimbra {

Ref<QueueService> QueueService::get_Instance() {
  static const Ref<QueueService> instance = New<QueueService>();
  return instance;
}

bool QueueService::Initialize(const Ref<QueueInitInfo>& initInfo) {
  std::optional<Bytes> bytes;
  if (!initInfo || !initInfo->Encode(bytes)) return false;
  // The library answers the newest announced peer of this type.
  HelvarObjectManager::get_Instance()->Announce();
  return NATIVE_CALL("nimbra", nimbra_queue_initialize)(bytes->data(),
                                                        static_cast<std::int32_t>(bytes->size()));
}

bool QueueService::JoinQueue(const std::string& zoneId, const std::string& queflag) {
  return NATIVE_CALL("nimbra", nimbra_queue_join)(zoneId.c_str(), queflag.c_str());
}

bool QueueService::ExitQueue() { return NATIVE_CALL("nimbra", nimbra_queue_exit)(); }

void QueueService::Update() { NATIVE_CALL("nimbra", nimbra_queue_update)(); }

bool QueueService::IsServiceEnabled() {
  return NATIVE_CALL("nimbra", nimbra_queue_is_service_enabled)();
}

void QueueService::OnQueueStatusProc(std::int32_t error, const Bytes& data) {
  const Ref<QueueStatusInfo> info = New<QueueStatusInfo>();
  info->DecodeView(data);
  if (QueueStatusEvent) QueueStatusEvent(New<Result>(static_cast<ErrorCode>(error)), info);
}

void QueueService::OnQueueFinishedProc(std::int32_t error, const Bytes& data) {
  const Ref<QueueFinishedInfo> info = New<QueueFinishedInfo>();
  info->DecodeView(data);
  if (QueueFinishedEvent) QueueFinishedEvent(New<Result>(static_cast<ErrorCode>(error)), info);
}

}  // namespace Nimbra
