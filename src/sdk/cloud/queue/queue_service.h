#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/queue/queue_records.h"
#include "sdk/cloud/result.h"

/// The login queue in front of a full game server: join, leave, the place in the queue and the
/// final pass, which arrive in the native pump. One peer per process, made on first use; the
/// library answers it by its type name. Main thread only.
namespace Nimbra {

class QueueService : public HelvarObject {
 public:
  static Ref<QueueService> get_Instance();

  /// False, with nothing sent, for none or a record that cannot be encoded.
  bool Initialize(const Ref<QueueInitInfo>& initInfo);
  bool JoinQueue(const std::string& zoneId, const std::string& queflag);
  bool ExitQueue();
  /// Drives the queue when manual updates were chosen.
  void Update();
  bool IsServiceEnabled();

  void OnNativeResultBuffer(const std::string& function, std::int32_t result,
                            const Bytes& bytes) override;

  Event<void(const Ref<Result>&, const Ref<QueueStatusInfo>&)> QueueStatusEvent;
  Event<void(const Ref<Result>&, const Ref<QueueFinishedInfo>&)> QueueFinishedEvent;
};

class QueueServiceFactory {
 public:
  static Ref<QueueService> CreateInstance() { return QueueService::get_Instance(); }
};

}  // namespace Nimbra
