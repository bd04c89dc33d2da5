#pragma once

#include <cstdint>

#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified service for shares, messages and friends, over the account SDK's friend module;
/// an absent request passes on as absent. Results arrive on the main thread. One instance for the
/// process, made on first use.
namespace Zyq::Pelk {

class PelkFriendService : public Object {
 public:
  static Ref<PelkFriendService> get_Instance();

  OnResultHandler<ZyqBaseResult> FriendBaseEvents;
  OnResultHandler<ZyqFriendResult> QuereyFriendEvents;

  void SendMessage(Ref<ZyqFriendReqInfo> info, const Text& channel);
  void Share(Ref<ZyqFriendReqInfo> info, const Text& channel);
  void QueryFriends(int32_t page, int32_t count, bool isInGame, const Text& channel,
                    const Text& subChannel, const Text& extraJson);
  void AddFriend(Ref<ZyqFriendReqInfo> info, const Text& channel);
};

}  // namespace Zyq::Pelk
