/*
 * Declares a purely virtual interface, so a caller can use push without depending on the SDK
 * behind it. Operations return nothing, which leaves the two handler lists as the way an outcome
 * can come back. The channel is the first argument of each operation, so one service object can
 * serve several channels.
 */
#pragma once

#include "reflect/object.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral push service: registration, tags, accounts and local notifications.
namespace Zyq {

class IPushService : public Object {
 public:
  virtual void add_PushBaseResultEvents(const OnResult<ZyqBaseResult>& handler) = 0;
  virtual void remove_PushBaseResultEvents(const OnResult<ZyqBaseResult>& handler) = 0;
  // Takes handlers typed for ZyqPushResult; a handler for ZyqBaseResult belongs on the list above.
  virtual void add_PushNotificationEvents(const OnResult<ZyqPushResult>& handler) = 0;
  virtual void remove_PushNotificationEvents(const OnResult<ZyqPushResult>& handler) = 0;

  virtual void RegisterPush(const Text& channel, const Text& account) = 0;
  virtual void UnregisterPush(const Text& channel) = 0;
  virtual void SetTag(const Text& channel, const Text& tag) = 0;
  virtual void DeleteTag(const Text& channel, const Text& tag) = 0;
  /// The notification must be given.
  virtual void AddLocalNotification(const Text& channel,
                                    Ref<ZyqLocalNotification> localNotification) = 0;
  virtual void ClearLocalNotifications(const Text& channel) = 0;
  virtual void SetAccount(const Text& channel, const Text& account) = 0;
  virtual void DeleteAccount(const Text& channel, const Text& account) = 0;
};

}  // namespace Zyq
