/*
 * Groups the social calls into classes that hold only static members, so no object is created and
 * each event is one shared instance for the whole program. A call goes out through an operation,
 * and its outcome comes back as JSON text through one of the class's On... methods, which passes
 * it to an event as a typed record. Subscribe before starting an operation, because the operation
 * itself returns no outcome. LoadNoticeData is the exception in part, as it returns a text and
 * also has an event.
 */
#pragma once

#include <cstdint>

#include "base/event.h"
#include "sdk/account/pelk_guard.h"
#include "sdk/account/pelk_service_records.h"
#include "sdk/account/pelk_social_records.h"

/// The account SDK's social features: shares, messages and friends; chat groups; location;
/// the platform's game services; notices; push. Each operation logs its arguments and calls one
/// adapter entry inside the binding's failure guard; an absent request record fails the
/// operation before the call. Outcomes arrive through each module's events on the main thread.
namespace Nimbra::Pelk {

// The values are fixed numbers shared with the library and must not be renumbered. This is a
// scoped enum, while the Type member of PelkFriendReqInfo is a plain int32_t, so storing a value
// there needs a static_cast.
enum class FriendReqType : int32_t {
  Friend_REQ_TEXT = 10000,
  Friend_REQ_LINK = 10001,
  Friend_REQ_IMG = 10002,
  Friend_REQ_INVITE = 10003,
  Friend_REQ_MUSIC = 10004,
  Friend_REQ_VIDEO = 10005,
  Friend_REQ_MINI_APP = 10006,
  FRIEND_REQ_PULL_UP_MINI_APP = 10007,
  Friend_REQ_DROM = 10008,
  Friend_REQ_OPEN_BUSINESS_VIEW = 10009,
  Friend_REQ_OVU_GAMELINE = 10010,
  Friend_REQ_OVU_CHANNEL_SHARE_VIDEO = 10011,
  Friend_REQ_OVU_STATE_TEXT = 10012,
  Friend_REQ_OVU_STATE_PHOTO = 10013,
  Friend_REQ_OVU_STATE_MUSIC_VIDEO = 10014,
  Friend_REQ_OVU_CHANNEL_START_LIVE = 10015,
  Friend_REQ_COMMON_SHARE = 10016,
  Friend_REQ_OVU_NATIVE_GAME_PAGE = 10017,
  // A silent value is its plain counterpart plus 10000: Friend_REQ_IMG is 10002 and
  // Friend_REQ_IMG_SILENT is 20002. The rule covers only 10000 to 10006; adding 10000 to 10007 or
  // above gives a number with no enumerator.
  Friend_REQ_TEXT_SILENT = 20000,
  Friend_REQ_LINK_SILENT = 20001,
  Friend_REQ_IMG_SILENT = 20002,
  Friend_REQ_INVITE_SILENT = 20003,
  Friend_REQ_MUSIC_SILENT = 20004,
  Friend_REQ_VIDEO_SILENT = 20005,
  Friend_REQ_MINI_APP_SILENT = 20006,
};

// Results split by content: FriendRetEvent carries a plain outcome, and QuereyFriendEvent carries
// the record with a friend list. A screen that both shares and lists friends needs to subscribe to
// both.
class PelkFriend {
 public:
  inline static Event<void(Ref<PelkBaseRet>)> FriendRetEvent;
  inline static Event<void(Ref<PelkFriendRet>)> QuereyFriendEvent;

  static void Share(Ref<PelkFriendReqInfo> info, const Text& channel);
  static void SendMessage(Ref<PelkFriendReqInfo> info, const Text& channel);
  static void AddFriend(Ref<PelkFriendReqInfo> info, const Text& channel);
  static void QueryFriends(int32_t page, int32_t count, bool isInGame, const Text& channel,
                           const Text& subChannel, const Text& extraJson);

  // The On... methods take raw result text and are the inbound side; game code starts work with
  // the operations above and listens to the events.
  static void OnFriendMessage(const Text& json);
  static void OnFriendQueryFriend(const Text& json);
};

// Operations identify a group by union and zone, with a role where a person is involved. The ids
// are plain Text values, so only their order in the call tells them apart.
class PelkGroup {
 public:
  // One event serves the whole class, and its record has both single-group members and a list.
  // Check which of them are present before reading.
  inline static Event<void(Ref<PelkGroupRet>)> GroupRetEvent;

  static void CreateGroup(const Text& unionID, const Text& unionName, const Text& roleName,
                          const Text& zoneID, const Text& roleID, const Text& extraJson);
  static void BindGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                        const Text& groupID, const Text& groupName, const Text& extraJson);
  static void GetGroupList();
  static void GetGroupState(const Text& unionID, const Text& zoneID, const Text& extraJson);
  static void JoinGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                        const Text& groupID, const Text& extraJson);
  static void UnbindGroup(const Text& unionID, const Text& unionName, const Text& zoneID,
                          const Text& roleID, const Text& extraJson);
  static void RemindToBindGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                                const Text& roleName, const Text& leaderOpenID,
                                const Text& leaderRoleID, const Text& extraJson);
  static void SendGroupMessage(Ref<PelkGroupMessage> groupMessage, const Text& unionID);
  static void GetGroupRelation(const Text& targetID, const Text& extraJson);

  static void OnGroupRet(const Text& json);
};

// Four events exist because the results differ in shape: a location, a list of people, IP
// information, or a bare outcome.
class PelkLBS {
 public:
  inline static Event<void(Ref<PelkLBSLocationRet>)> LBSLocationRetEvent;
  inline static Event<void(Ref<PelkLBSRelationRet>)> LBSRelationRetEvent;
  inline static Event<void(Ref<PelkLBSIPInfoRet>)> LBSIPInfoRetEvent;
  // Carries the base record only, so a subscriber learns the outcome and gets no location data
  // with it.
  inline static Event<void(Ref<PelkBaseRet>)> LBSRetEvent;

  static void GetLocation();
  static void ClearLocation();
  static void GetNearby();
  static void GetIPInfo();

  static void OnLBSLocationRet(const Text& json);
  static void OnLBSBaseRet(const Text& json);
  static void OnLBSRelationRet(const Text& json);
  static void OnLBSIPInfoRet(const Text& json);
};

// Scores and achievements share one event with a plain record, so a subscriber gets an outcome but
// no board or achievement members of its own.
class PelkGame {
 public:
  inline static Event<void(Ref<PelkBaseRet>)> GameBaseRetEvent;

  static void Setup(const Text& channel, const Text& extraJson);
  static void ShowLeaderBoard(const Text& board, const Text& channel, const Text& extraJson);
  static void SetScore(const Text& board, int32_t score, const Text& channel,
                       const Text& extraJson);
  static void ShowAchievement(const Text& channel, const Text& extraJson);
  static void UnlockAchievement(const Text& achieve, double count, const Text& channel,
                                const Text& extraJson);

  static void OnGameRet(const Text& json);
};

// A load has two outputs, the returned text and the later event, and the two should be handled
// separately.
class PelkNotice {
 public:
  inline static Event<void(Ref<PelkNoticeRet>)> NoticeRetEvent;

  /// The library's text at once; the notices follow as a result.
  static Text LoadNoticeData(const Text& noticeGroup, const Text& language, int32_t region,
                             const Text& partition, const Text& extraJson);

  static void OnNoticeRet(const Text& json);
};

// PushBaseRetEvent carries plain outcomes and PushNotificationEvent carries the fuller
// PelkPushRet. Subscribing to one does not bring the other's results.
class PelkPush {
 public:
  inline static Event<void(Ref<PelkBaseRet>)> PushBaseRetEvent;
  inline static Event<void(Ref<PelkPushRet>)> PushNotificationEvent;

  static void RegisterPush(const Text& channel, const Text& account);
  static void UnregisterPush(const Text& channel);
  static void SetTag(const Text& channel, const Text& tag);
  static void DeleteTag(const Text& channel, const Text& tag);
  static void AddLocalNotification(const Text& channel,
                                   Ref<PelkLocalNotification> localNotification);
  static void ClearLocalNotifications(const Text& channel);
  static void SetAccount(const Text& channel, const Text& account);
  static void DeleteAccount(const Text& channel, const Text& account);

  static void OnPushBaseRet(const Text& json);
  static void OnPushRet(const Text& json);
};

}  // namespace Nimbra::Pelk
