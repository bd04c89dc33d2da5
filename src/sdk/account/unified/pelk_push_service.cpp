#include "sdk/account/unified/pelk_push_service.h"

#include "sdk/account/pelk_social.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

using Sdk::PelkPush;

PelkPushService::PelkPushService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkPushService> self = RefTo(this);
  PelkPush::PushBaseRetEvent.Add([self](Ref<Sdk::PelkBaseRet> ret) {
    Forward<ZyqBaseResult>(ret, "OnZyqPushBaseRet json= ", self->PushBaseResultEvents,
                           "No callback for ZyqPushBaseRetEvent !");
  });
  PelkPush::PushNotificationEvent.Add([self](Ref<Sdk::PelkPushRet> ret) {
    Forward<ZyqPushResult>(ret, "OnZyqPushRet json= ", self->PushNotificationEvents,
                           "No callback for ZyqPushNotificationEvent !");
  });
}

Ref<PelkPushService> PelkPushService::get_Instance() {
  static const Ref<PelkPushService> instance(new PelkPushService());
  return instance;
}

void PelkPushService::RegisterPush(const Text& channel, const Text& account) {
  PelkPush::RegisterPush(channel, account);
}

void PelkPushService::UnregisterPush(const Text& channel) { PelkPush::UnregisterPush(channel); }

void PelkPushService::SetTag(const Text& channel, const Text& tag) {
  PelkPush::SetTag(channel, tag);
}

void PelkPushService::DeleteTag(const Text& channel, const Text& tag) {
  PelkPush::DeleteTag(channel, tag);
}

void PelkPushService::AddLocalNotification(const Text& channel,
                                           Ref<ZyqLocalNotification> localNotification) {
  PelkPush::AddLocalNotification(channel, DataConverter::ConvertToPelk(localNotification));
}

void PelkPushService::ClearLocalNotifications(const Text& channel) {
  PelkPush::ClearLocalNotifications(channel);
}

void PelkPushService::SetAccount(const Text& channel, const Text& account) {
  PelkPush::SetAccount(channel, account);
}

void PelkPushService::DeleteAccount(const Text& channel, const Text& account) {
  PelkPush::DeleteAccount(channel, account);
}

}  // namespace Zyq::Pelk
