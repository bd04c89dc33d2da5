#pragma once

#include <cstdint>

#include "reflect/object.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral service for shares, messages and friend lists; an absent request passes on
/// as absent.
namespace Zyq {

class IFriendService : public Object {
 public:
  virtual void add_FriendBaseEvents(const OnResult<ZyqBaseResult>& handler) = 0;
  virtual void remove_FriendBaseEvents(const OnResult<ZyqBaseResult>& handler) = 0;
  virtual void add_QuereyFriendEvents(const OnResult<ZyqFriendResult>& handler) = 0;
  virtual void remove_QuereyFriendEvents(const OnResult<ZyqFriendResult>& handler) = 0;

  virtual void SendMessage(Ref<ZyqFriendReqInfo> info, const Text& channel) = 0;
  virtual void Share(Ref<ZyqFriendReqInfo> info, const Text& channel) = 0;
  virtual void QueryFriends(int32_t page, int32_t count, bool isInGame, const Text& channel,
                            const Text& subChannel, const Text& extraJson) = 0;
  virtual void AddFriend(Ref<ZyqFriendReqInfo> info, const Text& channel) = 0;
};

}  // namespace Zyq
