#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/queue/i_queue_service.h"
#include "sdk/cloud/queue/queue_records.h"
#include "sdk/cloud/result.h"

/// The login queue over the game-cloud library. One peer per process, made on first use; the
/// library answers it by its type name. Main thread only.
namespace Nimbra {

class QueueService : public IQueueService {
 public:
  static Ref<QueueService> get_Instance();

  void add_QueueStatusEvent(const QueueStatusHandler& handler) override {
    QueueStatusEvent.Add(handler);
  }
  void remove_QueueStatusEvent(const QueueStatusHandler& handler) override {
    QueueStatusEvent.Remove(handler);
  }
  void add_QueueFinishedEvent(const QueueFinishedHandler& handler) override {
    QueueFinishedEvent.Add(handler);
  }
  void remove_QueueFinishedEvent(const QueueFinishedHandler& handler) override {
    QueueFinishedEvent.Remove(handler);
  }
  bool Initialize(const Ref<QueueInitInfo>& initInfo) override;
  bool JoinQueue(const std::string& zoneId, const std::string& queflag) override;
  bool ExitQueue() override;
  void Update() override;
  bool IsServiceEnabled() override;

  // Native notifications, reached by their names. The record keeps its defaults where the
  // block falls short.
  void OnQueueStatusProc(std::int32_t error, const Bytes& data);
  void OnQueueFinishedProc(std::int32_t error, const Bytes& data);

  Event<void(const Ref<Result>&, const Ref<QueueStatusInfo>&)> QueueStatusEvent;
  Event<void(const Ref<Result>&, const Ref<QueueFinishedInfo>&)> QueueFinishedEvent;
};

class QueueServiceFactory {
 public:
  static Ref<IQueueService> CreateInstance() { return QueueService::get_Instance(); }
};

}  // namespace Nimbra
