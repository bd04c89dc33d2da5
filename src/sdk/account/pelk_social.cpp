/*
 * Sends each social call to the library and brings its results back. An operation turns its
 * arguments into log text and then into the form the adapter takes, all inside one lambda that the
 * guard runs; record arguments travel as JSON text. The On... methods are the way back: each takes
 * a result's JSON text and gives Deliver the event that receives it, along with the words used
 * when no callback is there. Nothing here ties a result to the call that caused it, and the events
 * are the only state. LoadNoticeData differs in also returning a text to its caller.
 */
#include "sdk/account/pelk_social.h"

#include <fmt/core.h>

namespace Nimbra::Pelk {
namespace {

// A request record's JSON text; an absent record fails the operation.
template <class T>
std::string RequestJson(const Ref<T>& record) {
  // The throw happens inside the guarded body and ahead of the log line and the adapter call, so
  // an operation with a null record leaves no argument log and never reaches the library.
  if (!record) throw MissingObjectError("the request record is absent");
  return record->ToString();
}

std::string Num(int32_t value) { return std::to_string(value); }
// The fmt form keeps the shortest digits that read back as the same double, so 0.1 is logged as
// 0.1 and 2.5 as 2.5 rather than padded to six decimals. Both overloads serve log text only; the
// adapters receive the number itself.
std::string Num(double value) { return fmt::format("{}", value); }

// The name given here only feeds the failure prefix. The body writes its own log line with the
// name spelled again, so renaming an operation means changing both places. The bodies capture the
// caller's parameters by reference, so they may run only while the operation is still on the stack
// and must not be stored or queued.
void Request(const char* operation, auto&& body) { GuardedWith(RulePrefix(operation), body); }

}  // namespace

void PelkFriend::Share(Ref<PelkFriendReqInfo> info, const Text& channel) {
  Request("Share", [&] {
    // The text is built first and kept in a named local for two reasons: a null record fails
    // before anything is logged, and the string must outlive the adapter call, which receives a
    // pointer into it.
    const std::string json = RequestJson(info);
    PelkLog::Log("Share infoJson=" + json + " channel=" + Str(channel));
    // The pointer from c_str() is good only until the lambda ends and json is destroyed.
    PELK_ADAPTER(shareAdapter)(json.c_str(), Arg(channel));
  });
}

void PelkFriend::SendMessage(Ref<PelkFriendReqInfo> info, const Text& channel) {
  Request("SendMessage", [&] {
    const std::string json = RequestJson(info);
    PelkLog::Log("SendMessage infoJson=" + json + " channel=" + Str(channel));
    PELK_ADAPTER(sendMessageAdapter)(json.c_str(), Arg(channel));
  });
}

void PelkFriend::AddFriend(Ref<PelkFriendReqInfo> info, const Text& channel) {
  Request("AddFriend", [&] {
    const std::string json = RequestJson(info);
    PelkLog::Log("AddFriend infoJson=" + json + " channel=" + Str(channel));
    PELK_ADAPTER(addFriendAdapter)(json.c_str(), Arg(channel));
  });
}

// Page and count are passed on as given, with no range check here, so zero or negative values
// reach the library. Numbers go to the adapter directly, while the flag and the texts go through
// Arg first.
void PelkFriend::QueryFriends(int32_t page, int32_t count, bool isInGame, const Text& channel,
                              const Text& subChannel, const Text& extraJson) {
  Request("QueryFriends", [&] {
    PelkLog::Log("QueryFriends page=" + Num(page) + " count=" + Num(count) +
                 " isInGame=" + Str(isInGame) + " channel=" + Str(channel) +
                 " subChannel=" + Str(subChannel) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(queryFriendsAdapter)(page, count, Arg(isInGame), Arg(channel), Arg(subChannel),
                                      Arg(extraJson));
  });
}

// This is the route for friend results that need no list: its event carries the plain PelkBaseRet.
void PelkFriend::OnFriendMessage(const Text& json) {
  Deliver(json, "OnFriendMessage json= ", FriendRetEvent, "No callback for FriendRetEvent !");
}

// Friend lists take this separate route because their event carries PelkFriendRet, the record with
// the list member. Sending list results through OnFriendMessage would lose the list, since
// PelkBaseRet is the type its subscribers see.
void PelkFriend::OnFriendQueryFriend(const Text& json) {
  Deliver(json, "OnFriendQueryFriend json= ", QuereyFriendEvent,
          "No callback for QuereyFriendEvent !");
}

// All six parameters have the same type, so the compiler cannot notice two that are swapped. The
// order differs between the group operations: here the role name comes before the zone and role
// ids, while RemindToBindGroup takes the role id and then the role name.
void PelkGroup::CreateGroup(const Text& unionID, const Text& unionName, const Text& roleName,
                            const Text& zoneID, const Text& roleID, const Text& extraJson) {
  Request("CreateGroup", [&] {
    PelkLog::Log("CreateGroup  unionID=" + Str(unionID) + " unionName=" + Str(unionName) +
                 " roleName=" + Str(roleName) + " zoneID=" + Str(zoneID) +
                 " roleID=" + Str(roleID) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(createGroupAdapter)(Arg(unionID), Arg(unionName), Arg(roleName), Arg(zoneID),
                                     Arg(roleID), Arg(extraJson));
  });
}

// Unlike CreateGroup, this takes the id and name of a group as well as the union's id. Its
// argument order is zone, role, group, which must stay in step between the signature, the adapter
// call and the callers.
void PelkGroup::BindGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                          const Text& groupID, const Text& groupName, const Text& extraJson) {
  Request("BindGroup", [&] {
    PelkLog::Log("BindGroup  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) +
                 " roleID=" + Str(roleID) + " groupID=" + Str(groupID) +
                 " groupName=" + Str(groupName) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(bindGroupAdapter)(Arg(unionID), Arg(zoneID), Arg(roleID), Arg(groupID),
                                   Arg(groupName), Arg(extraJson));
  });
}

// Takes no filter, so the caller cannot narrow the request; the groups come back in the list
// member of PelkGroupRet.
void PelkGroup::GetGroupList() {
  Request("GetGroupList", [&] {
    PelkLog::Log("GetGroupList");
    PELK_ADAPTER(getGroupListAdapter)();
  });
}

void PelkGroup::GetGroupState(const Text& unionID, const Text& zoneID, const Text& extraJson) {
  Request("GetGroupState", [&] {
    PelkLog::Log("GetGroupState  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(getGroupStateAdapter)(Arg(unionID), Arg(zoneID), Arg(extraJson));
  });
}

void PelkGroup::JoinGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                          const Text& groupID, const Text& extraJson) {
  Request("JoinGroup", [&] {
    PelkLog::Log("JoinGroup  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) + " roleID=" +
                 Str(roleID) + " groupID=" + Str(groupID) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(joinGroupAdapter)(Arg(unionID), Arg(zoneID), Arg(roleID), Arg(groupID),
                                   Arg(extraJson));
  });
}

void PelkGroup::UnbindGroup(const Text& unionID, const Text& unionName, const Text& zoneID,
                            const Text& roleID, const Text& extraJson) {
  Request("UnbindGroup", [&] {
    PelkLog::Log("UnbindGroup  unionID=" + Str(unionID) + " unionName=" + Str(unionName) +
                 " zoneID=" + Str(zoneID) + " roleID=" + Str(roleID) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(unbindGroupAdapter)(Arg(unionID), Arg(unionName), Arg(zoneID), Arg(roleID),
                                     Arg(extraJson));
  });
}

// Two people are described here, the role and the leader, each with ids of the same Text type. The
// role's id and name come first, then the leader's open id and role id; a mix-up compiles and
// simply addresses the wrong person.
void PelkGroup::RemindToBindGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                                  const Text& roleName, const Text& leaderOpenID,
                                  const Text& leaderRoleID, const Text& extraJson) {
  Request("RemindToBindGroup", [&] {
    PelkLog::Log("RemindToBindGroup  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) +
                 " roleID=" + Str(roleID) + " roleName=" + Str(roleName) +
                 " leaderOpenID=" + Str(leaderOpenID) + " leaderRoleID=" + Str(leaderRoleID) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(remindToBindGroupAdapter)(Arg(unionID), Arg(zoneID), Arg(roleID), Arg(roleName),
                                           Arg(leaderOpenID), Arg(leaderRoleID), Arg(extraJson));
  });
}

// The adapter takes the message JSON first and the union id second. AddLocalNotification has the
// opposite order, with its JSON last, so the two calls cannot be copied from one another
// unchanged.
void PelkGroup::SendGroupMessage(Ref<PelkGroupMessage> groupMessage, const Text& unionID) {
  Request("SendGroupMessage", [&] {
    const std::string json = RequestJson(groupMessage);
    PelkLog::Log("SendGroupMessage  groupMessageJson=" + json + " unionID=" + Str(unionID));
    PELK_ADAPTER(sendGroupMessageAdapter)(json.c_str(), Arg(unionID));
  });
}

void PelkGroup::GetGroupRelation(const Text& targetID, const Text& extraJson) {
  Request("GetGroupRelation", [&] {
    PelkLog::Log("GetGroupRelation  targetID=" + Str(targetID) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(getGroupRelationAdapter)(Arg(targetID), Arg(extraJson));
  });
}

// Group operations share this one entry and event, so a subscriber has to tell from the record
// itself which operation it answers.
void PelkGroup::OnGroupRet(const Text& json) {
  Deliver(json, "OnGroupRet json= ", GroupRetEvent, "No callback for GroupRet !");
}

void PelkLBS::GetLocation() {
  // This failure prefix is written out in full and passed to GuardedWith directly, not built by
  // RulePrefix through Request. A change to RulePrefix or Request therefore does not reach this
  // operation.
  GuardedWith("getLocationAdapter with unknown error = \n", [&] {
    PelkLog::Log("GetLocation");
    PELK_ADAPTER(getLocationAdapter)();
  });
}

void PelkLBS::ClearLocation() {
  Request("ClearLocation", [&] {
    PelkLog::Log("ClearLocation ");
    PELK_ADAPTER(clearLocationAdapter)();
  });
}

void PelkLBS::GetNearby() {
  Request("GetNearby", [&] {
    PelkLog::Log("GetNearby ");
    PELK_ADAPTER(getNearbyAdapter)();
  });
}

void PelkLBS::GetIPInfo() {
  Request("GetIPInfo", [&] {
    PelkLog::Log("GetIPInfo jsonJsParam=");
    PELK_ADAPTER(getIPInfoAdapter)();
  });
}

// Location results have one entry for each record type. An entry must be paired with the event
// whose record matches the JSON it receives, because the event's type decides which members a
// subscriber can read.
void PelkLBS::OnLBSLocationRet(const Text& json) {
  Deliver(json, "OnLBSLocationRet  json= ", LBSLocationRetEvent,
          "No callback for OnLBSLocationRet !");
}
void PelkLBS::OnLBSBaseRet(const Text& json) {
  Deliver(json, "OnLBSBaseRet  json= ", LBSRetEvent, "No callback for OnLBSBaseRet !");
}
// The record behind this event holds the list of people with their distances, beside the members
// of PelkBaseRet.
void PelkLBS::OnLBSRelationRet(const Text& json) {
  Deliver(json, "OnLBSRelationRet  json= ", LBSRelationRetEvent,
          "No callback for OnLBSRelationRet !");
}
void PelkLBS::OnLBSIPInfoRet(const Text& json) {
  Deliver(json, "OnLBSIPInfoRet  json= ", LBSIPInfoRetEvent, "No callback for OnLBSIPInfoRet !");
}

void PelkGame::Setup(const Text& channel, const Text& extraJson) {
  Request("Setup", [&] {
    PelkLog::Log("Setup channel=" + Str(channel) + " extra=" + Str(extraJson));
    PELK_ADAPTER(setupAdapter)(Arg(channel), Arg(extraJson));
  });
}

void PelkGame::ShowLeaderBoard(const Text& board, const Text& channel, const Text& extraJson) {
  Request("ShowLeaderBoard", [&] {
    PelkLog::Log("ShowLeaderBoard board=" + Str(board) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(showLeaderBoardAdapter)(Arg(board), Arg(channel), Arg(extraJson));
  });
}

// The score is a whole number. A caller passing 12.7 has it converted to 12 before this method
// runs, so finer scores must be scaled up by the caller first.
void PelkGame::SetScore(const Text& board, int32_t score, const Text& channel,
                        const Text& extraJson) {
  Request("SetScore", [&] {
    PelkLog::Log("SetScore board=" + Str(board) + " score=" + Num(score) +
                 " channel=" + Str(channel) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(setScoreAdapter)(Arg(board), score, Arg(channel), Arg(extraJson));
  });
}

void PelkGame::ShowAchievement(const Text& channel, const Text& extraJson) {
  Request("ShowAchievement", [&] {
    PelkLog::Log("ShowAchievement channel=" + Str(channel) + " extra=" + Str(extraJson));
    PELK_ADAPTER(showAchievementAdapter)(Arg(channel), Arg(extraJson));
  });
}

// Unlike a score, the count is a double and keeps its fraction: 2.5 reaches the adapter as 2.5 and
// is logged the same way.
void PelkGame::UnlockAchievement(const Text& achieve, double count, const Text& channel,
                                 const Text& extraJson) {
  Request("UnlockAchievement", [&] {
    PelkLog::Log("UnlockAchievement board=" + Str(achieve) + " score=" + Num(count) +
                 " channel=" + Str(channel) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(unlockAchievementAdapter)(Arg(achieve), count, Arg(channel), Arg(extraJson));
  });
}

void PelkGame::OnGameRet(const Text& json) {
  Deliver(json, "OnGameRet  json= ", GameBaseRetEvent, "No callback for GameBaseRetEvent !");
}

Text PelkNotice::LoadNoticeData(const Text& noticeGroup, const Text& language, int32_t region,
                                const Text& partition, const Text& extraJson) {
  // This form of the guard takes a value between the prefix and the body: a default Text for the
  // case where the body fails. The method returns a value, so it cannot use Request, whose guard
  // call yields nothing to the caller.
  return GuardedWith(RulePrefix("LoadNoticeData"), Text(), [&] {
    PelkLog::Log("LoadNoticeData noticeGroup=" + Str(noticeGroup) + " language=" + Str(language) +
                 " region=" + Num(region) + " partition=" + Str(partition) +
                 " extraJson=" + Str(extraJson));
    return TakeText(PELK_ADAPTER(loadNoticeDataAdapter)(Arg(noticeGroup), Arg(language), region,
                                                        Arg(partition), Arg(extraJson)));
  });
}

// Notices that come after LoadNoticeData has returned arrive here, so a caller needs this event as
// well as the returned text.
void PelkNotice::OnNoticeRet(const Text& json) {
  Deliver(json, "OnNoticeRet  json= ", NoticeRetEvent, "No callback for NoticeRetEvent !");
}

void PelkPush::RegisterPush(const Text& channel, const Text& account) {
  Request("RegisterPush", [&] {
    PelkLog::Log("RegisterPush channel=" + Str(channel) + " account=" + Str(account));
    PELK_ADAPTER(registerPushAdapter)(Arg(channel), Arg(account));
  });
}

void PelkPush::UnregisterPush(const Text& channel) {
  Request("UnregisterPush", [&] {
    PelkLog::Log("UnregisterPush channel=" + Str(channel));
    PELK_ADAPTER(unregisterPushAdapter)(Arg(channel));
  });
}

void PelkPush::SetTag(const Text& channel, const Text& tag) {
  Request("SetTag", [&] {
    PelkLog::Log("SetTag channel=" + Str(channel) + " tag=" + Str(tag));
    PELK_ADAPTER(setTagAdapter)(Arg(channel), Arg(tag));
  });
}

void PelkPush::DeleteTag(const Text& channel, const Text& tag) {
  Request("DeleteTag", [&] {
    PelkLog::Log("DeleteTag channel=" + Str(channel) + " tag=" + Str(tag));
    PELK_ADAPTER(deleteTagAdapter)(Arg(channel), Arg(tag));
  });
}

// The record is turned to text before the log line, as in Share, so a null notification stops the
// operation before the channel is used.
void PelkPush::AddLocalNotification(const Text& channel,
                                    Ref<PelkLocalNotification> localNotification) {
  Request("AddLocalNotification", [&] {
    const std::string json = RequestJson(localNotification);
    PelkLog::Log("AddLocalNotification channel=" + Str(channel) + " localNotificationJson=" + json);
    PELK_ADAPTER(addLocalNotificationAdapter)(Arg(channel), json.c_str());
  });
}

// Only a channel is passed, with no id of a single notification, so the request cannot be limited
// to one of them.
void PelkPush::ClearLocalNotifications(const Text& channel) {
  Request("ClearLocalNotifications", [&] {
    PelkLog::Log("ClearLocalNotifications channel=" + Str(channel));
    PELK_ADAPTER(clearLocalNotificationsAdapter)(Arg(channel));
  });
}

void PelkPush::SetAccount(const Text& channel, const Text& account) {
  Request("SetAccount", [&] {
    PelkLog::Log("SetAccount channel=" + Str(channel) + " account=" + Str(account));
    PELK_ADAPTER(setAccountAdapter)(Arg(channel), Arg(account));
  });
}

void PelkPush::DeleteAccount(const Text& channel, const Text& account) {
  Request("DeleteAccount", [&] {
    PelkLog::Log("DeleteAccount channel=" + Str(channel) + " account=" + Str(account));
    PELK_ADAPTER(deleteAccountAdapter)(Arg(channel), Arg(account));
  });
}

// Push has two result routes. This one carries the plain PelkBaseRet, and OnPushRet carries
// PelkPushRet; the same JSON sent to the other route would show its subscribers a different set of
// members.
void PelkPush::OnPushBaseRet(const Text& json) {
  Deliver(json, "OnPushBaseRet json= ", PushBaseRetEvent, "No callback for PushBaseRetEvent !");
}

void PelkPush::OnPushRet(const Text& json) {
  Deliver(json, "OnPushRet json= ", PushNotificationEvent,
          "No callback for PushNotificationEvent !");
}

}  // namespace Nimbra::Pelk
