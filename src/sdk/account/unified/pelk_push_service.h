#pragma once

#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified push service over the account SDK's push module; results arrive on the main
/// thread. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkPushService : public Object {
 public:
  static Ref<PelkPushService> get_Instance();

  OnResultHandler<ZyqBaseResult> PushBaseResultEvents;
  OnResultHandler<ZyqPushResult> PushNotificationEvents;

  void RegisterPush(const Text& channel, const Text& account);
  void UnregisterPush(const Text& channel);
  void SetTag(const Text& channel, const Text& tag);
  void DeleteTag(const Text& channel, const Text& tag);
  /// The notification must be given.
  void AddLocalNotification(const Text& channel, Ref<ZyqLocalNotification> localNotification);
  void ClearLocalNotifications(const Text& channel);
  void SetAccount(const Text& channel, const Text& account);
  void DeleteAccount(const Text& channel, const Text& account);
};

}  // namespace Zyq::Pelk
