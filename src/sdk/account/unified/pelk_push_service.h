#pragma once

#include "sdk/account/unified/i_push_service.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified push service over the account SDK's push module; results arrive on the main
/// thread. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkPushService : public IPushService {
 public:
  static Ref<PelkPushService> get_Instance();

  OnResultHandler<ZyqBaseResult> PushBaseResultEvents;
  OnResultHandler<ZyqPushResult> PushNotificationEvents;

  void add_PushBaseResultEvents(const OnResult<ZyqBaseResult>& handler) override {
    PushBaseResultEvents.Add(handler);
  }
  void remove_PushBaseResultEvents(const OnResult<ZyqBaseResult>& handler) override {
    PushBaseResultEvents.Remove(handler);
  }
  void add_PushNotificationEvents(const OnResult<ZyqPushResult>& handler) override {
    PushNotificationEvents.Add(handler);
  }
  void remove_PushNotificationEvents(const OnResult<ZyqPushResult>& handler) override {
    PushNotificationEvents.Remove(handler);
  }

  void RegisterPush(const Text& channel, const Text& account) override;
  void UnregisterPush(const Text& channel) override;
  void SetTag(const Text& channel, const Text& tag) override;
  void DeleteTag(const Text& channel, const Text& tag) override;
  void AddLocalNotification(const Text& channel,
                            Ref<ZyqLocalNotification> localNotification) override;
  void ClearLocalNotifications(const Text& channel) override;
  void SetAccount(const Text& channel, const Text& account) override;
  void DeleteAccount(const Text& channel, const Text& account) override;

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkPushService();
};

}  // namespace Zyq::Pelk
