#pragma once

#include <cstdint>

#include "sdk/account/unified/i_friend_service.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified service for shares, messages and friends, over the account SDK's friend module;
/// an absent request passes on as absent. Results arrive on the main thread. One instance for the
/// process, made on first use.
namespace Zyq::Pelk {

class PelkFriendService : public IFriendService {
 public:
  static Ref<PelkFriendService> get_Instance();

  OnResultHandler<ZyqBaseResult> FriendBaseEvents;
  OnResultHandler<ZyqFriendResult> QuereyFriendEvents;

  void add_FriendBaseEvents(const OnResult<ZyqBaseResult>& handler) override {
    FriendBaseEvents.Add(handler);
  }
  void remove_FriendBaseEvents(const OnResult<ZyqBaseResult>& handler) override {
    FriendBaseEvents.Remove(handler);
  }
  void add_QuereyFriendEvents(const OnResult<ZyqFriendResult>& handler) override {
    QuereyFriendEvents.Add(handler);
  }
  void remove_QuereyFriendEvents(const OnResult<ZyqFriendResult>& handler) override {
    QuereyFriendEvents.Remove(handler);
  }

  void SendMessage(Ref<ZyqFriendReqInfo> info, const Text& channel) override;
  void Share(Ref<ZyqFriendReqInfo> info, const Text& channel) override;
  void QueryFriends(int32_t page, int32_t count, bool isInGame, const Text& channel,
                    const Text& subChannel, const Text& extraJson) override;
  void AddFriend(Ref<ZyqFriendReqInfo> info, const Text& channel) override;

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkFriendService();
};

}  // namespace Zyq::Pelk
