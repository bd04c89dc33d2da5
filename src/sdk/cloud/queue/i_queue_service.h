#pragma once

#include <string>

#include "base/callback.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/queue/queue_records.h"
#include "sdk/cloud/result.h"

/// The login queue in front of a full game server: join, leave, the place in the queue and the
/// final pass. The service is a peer of the object bridge; its answers arrive in the native pump
/// on the main thread.
namespace Nimbra {

using QueueStatusHandler =
    Callback<void(const Ref<Result>& result, const Ref<QueueStatusInfo>& info)>;
using QueueFinishedHandler =
    Callback<void(const Ref<Result>& result, const Ref<QueueFinishedInfo>& info)>;

class IQueueService : public HelvarObject {
 public:
  using HelvarObject::HelvarObject;

  /// The place in the queue, after each change.
  virtual void add_QueueStatusEvent(const QueueStatusHandler& handler) = 0;
  virtual void remove_QueueStatusEvent(const QueueStatusHandler& handler) = 0;
  /// The pass, once.
  virtual void add_QueueFinishedEvent(const QueueFinishedHandler& handler) = 0;
  virtual void remove_QueueFinishedEvent(const QueueFinishedHandler& handler) = 0;

  /// False, with nothing sent, for none or a record that cannot be encoded.
  virtual bool Initialize(const Ref<QueueInitInfo>& initInfo) = 0;
  virtual bool JoinQueue(const std::string& zoneId, const std::string& queflag) = 0;
  virtual bool ExitQueue() = 0;
  /// Drives the queue when manual updates were chosen.
  virtual void Update() = 0;
  virtual bool IsServiceEnabled() = 0;
};

}  // namespace Nimbra
