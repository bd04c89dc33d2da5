#include "sdk/account/unified/pelk_friend_service.h"

#include "sdk/account/pelk_social.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

using Sdk::PelkFriend;

PelkFriendService::PelkFriendService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkFriendService> self = RefTo(this);
  PelkFriend::FriendRetEvent.Add([self](Ref<Sdk::PelkBaseRet> ret) {
    Forward<ZyqBaseResult>(ret, "OnZyqFriendMessage json= ", self->FriendBaseEvents,
                           "No callback for ZyqFriendRetEvent !");
  });
  PelkFriend::QuereyFriendEvent.Add([self](Ref<Sdk::PelkFriendRet> ret) {
    Forward<ZyqFriendResult>(ret, "OnZyqFriendQueryFriend json= ", self->QuereyFriendEvents,
                             "No callback for ZyqQuereyFriendEvent !");
  });
}

Ref<PelkFriendService> PelkFriendService::get_Instance() {
  static const Ref<PelkFriendService> instance(new PelkFriendService());
  return instance;
}

void PelkFriendService::SendMessage(Ref<ZyqFriendReqInfo> info, const Text& channel) {
  PelkFriend::SendMessage(DataConverter::ConvertToPelk(info), channel);
}

void PelkFriendService::Share(Ref<ZyqFriendReqInfo> info, const Text& channel) {
  PelkFriend::Share(DataConverter::ConvertToPelk(info), channel);
}

void PelkFriendService::QueryFriends(int32_t page, int32_t count, bool isInGame,
                                     const Text& channel, const Text& subChannel,
                                     const Text& extraJson) {
  PelkFriend::QueryFriends(page, count, isInGame, channel, subChannel, extraJson);
}

void PelkFriendService::AddFriend(Ref<ZyqFriendReqInfo> info, const Text& channel) {
  PelkFriend::AddFriend(DataConverter::ConvertToPelk(info), channel);
}

}  // namespace Zyq::Pelk
