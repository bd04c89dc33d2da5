#include "sdk/account/pelk_social.h"

#include <fmt/core.h>

namespace Nimbra::Pelk {
namespace {

// A request record's JSON text; an absent record fails the operation.
template <class T>
std::string RequestJson(const Ref<T>& record) {
  if (!record) throw MissingObjectError("the request record is absent");
  return record->ToString();
}

std::string Num(int32_t value) { return std::to_string(value); }
std::string Num(double value) { return fmt::format("{}", value); }

void Request(const char* operation, auto&& body) { GuardedWith(RulePrefix(operation), body); }

}  // namespace

void PelkFriend::Share(Ref<PelkFriendReqInfo> info, const Text& channel) {
  HOTFIX_STATIC(PelkFriend, Share, info, channel);
  Request("Share", [&] {
    const std::string json = RequestJson(info);
    PelkLog::Log("Share infoJson=" + json + " channel=" + Str(channel));
    PELK_ADAPTER(shareAdapter)(json.c_str(), Arg(channel));
  });
}

void PelkFriend::SendMessage(Ref<PelkFriendReqInfo> info, const Text& channel) {
  HOTFIX_STATIC(PelkFriend, SendMessage, info, channel);
  Request("SendMessage", [&] {
    const std::string json = RequestJson(info);
    PelkLog::Log("SendMessage infoJson=" + json + " channel=" + Str(channel));
    PELK_ADAPTER(sendMessageAdapter)(json.c_str(), Arg(channel));
  });
}

void PelkFriend::AddFriend(Ref<PelkFriendReqInfo> info, const Text& channel) {
  HOTFIX_STATIC(PelkFriend, AddFriend, info, channel);
  Request("AddFriend", [&] {
    const std::string json = RequestJson(info);
    PelkLog::Log("AddFriend infoJson=" + json + " channel=" + Str(channel));
    PELK_ADAPTER(addFriendAdapter)(json.c_str(), Arg(channel));
  });
}

void PelkFriend::QueryFriends(int32_t page, int32_t count, bool isInGame, const Text& channel,
                              const Text& subChannel, const Text& extraJson) {
  HOTFIX_STATIC(PelkFriend, QueryFriends, page, count, isInGame, channel, subChannel, extraJson);
  Request("QueryFriends", [&] {
    PelkLog::Log("QueryFriends page=" + Num(page) + " count=" + Num(count) +
                 " isInGame=" + Str(isInGame) + " channel=" + Str(channel) +
                 " subChannel=" + Str(subChannel) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(queryFriendsAdapter)(page, count, Arg(isInGame), Arg(channel), Arg(subChannel),
                                      Arg(extraJson));
  });
}

void PelkFriend::OnFriendMessage(const Text& json) {
  HOTFIX_STATIC(PelkFriend, OnFriendMessage, json);
  Deliver(json, "OnFriendMessage json= ", FriendRetEvent, "No callback for FriendRetEvent !");
}

void PelkFriend::OnFriendQueryFriend(const Text& json) {
  HOTFIX_STATIC(PelkFriend, OnFriendQueryFriend, json);
  Deliver(json, "OnFriendQueryFriend json= ", QuereyFriendEvent,
          "No callback for QuereyFriendEvent !");
}

void PelkGroup::CreateGroup(const Text& unionID, const Text& unionName, const Text& roleName,
                            const Text& zoneID, const Text& roleID, const Text& extraJson) {
  HOTFIX_STATIC(PelkGroup, CreateGroup, unionID, unionName, roleName, zoneID, roleID, extraJson);
  Request("CreateGroup", [&] {
    PelkLog::Log("CreateGroup  unionID=" + Str(unionID) + " unionName=" + Str(unionName) +
                 " roleName=" + Str(roleName) + " zoneID=" + Str(zoneID) +
                 " roleID=" + Str(roleID) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(createGroupAdapter)(Arg(unionID), Arg(unionName), Arg(roleName), Arg(zoneID),
                                     Arg(roleID), Arg(extraJson));
  });
}

void PelkGroup::BindGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                          const Text& groupID, const Text& groupName, const Text& extraJson) {
  HOTFIX_STATIC(PelkGroup, BindGroup, unionID, zoneID, roleID, groupID, groupName, extraJson);
  Request("BindGroup", [&] {
    PelkLog::Log("BindGroup  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) +
                 " roleID=" + Str(roleID) + " groupID=" + Str(groupID) +
                 " groupName=" + Str(groupName) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(bindGroupAdapter)(Arg(unionID), Arg(zoneID), Arg(roleID), Arg(groupID),
                                   Arg(groupName), Arg(extraJson));
  });
}

void PelkGroup::GetGroupList() {
  HOTFIX_STATIC(PelkGroup, GetGroupList);
  Request("GetGroupList", [&] {
    PelkLog::Log("GetGroupList");
    PELK_ADAPTER(getGroupListAdapter)();
  });
}

void PelkGroup::GetGroupState(const Text& unionID, const Text& zoneID, const Text& extraJson) {
  HOTFIX_STATIC(PelkGroup, GetGroupState, unionID, zoneID, extraJson);
  Request("GetGroupState", [&] {
    PelkLog::Log("GetGroupState  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(getGroupStateAdapter)(Arg(unionID), Arg(zoneID), Arg(extraJson));
  });
}

void PelkGroup::JoinGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                          const Text& groupID, const Text& extraJson) {
  HOTFIX_STATIC(PelkGroup, JoinGroup, unionID, zoneID, roleID, groupID, extraJson);
  Request("JoinGroup", [&] {
    PelkLog::Log("JoinGroup  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) + " roleID=" +
                 Str(roleID) + " groupID=" + Str(groupID) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(joinGroupAdapter)(Arg(unionID), Arg(zoneID), Arg(roleID), Arg(groupID),
                                   Arg(extraJson));
  });
}

void PelkGroup::UnbindGroup(const Text& unionID, const Text& unionName, const Text& zoneID,
                            const Text& roleID, const Text& extraJson) {
  HOTFIX_STATIC(PelkGroup, UnbindGroup, unionID, unionName, zoneID, roleID, extraJson);
  Request("UnbindGroup", [&] {
    PelkLog::Log("UnbindGroup  unionID=" + Str(unionID) + " unionName=" + Str(unionName) +
                 " zoneID=" + Str(zoneID) + " roleID=" + Str(roleID) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(unbindGroupAdapter)(Arg(unionID), Arg(unionName), Arg(zoneID), Arg(roleID),
                                     Arg(extraJson));
  });
}

void PelkGroup::RemindToBindGroup(const Text& unionID, const Text& zoneID, const Text& roleID,
                                  const Text& roleName, const Text& leaderOpenID,
                                  const Text& leaderRoleID, const Text& extraJson) {
  HOTFIX_STATIC(PelkGroup, RemindToBindGroup, unionID, zoneID, roleID, roleName, leaderOpenID,
                leaderRoleID, extraJson);
  Request("RemindToBindGroup", [&] {
    PelkLog::Log("RemindToBindGroup  unionID=" + Str(unionID) + " zoneID=" + Str(zoneID) +
                 " roleID=" + Str(roleID) + " roleName=" + Str(roleName) +
                 " leaderOpenID=" + Str(leaderOpenID) + " leaderRoleID=" + Str(leaderRoleID) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(remindToBindGroupAdapter)(Arg(unionID), Arg(zoneID), Arg(roleID), Arg(roleName),
                                           Arg(leaderOpenID), Arg(leaderRoleID), Arg(extraJson));
  });
}

void PelkGroup::SendGroupMessage(Ref<PelkGroupMessage> groupMessage, const Text& unionID) {
  HOTFIX_STATIC(PelkGroup, SendGroupMessage, groupMessage, unionID);
  Request("SendGroupMessage", [&] {
    const std::string json = RequestJson(groupMessage);
    PelkLog::Log("SendGroupMessage  groupMessageJson=" + json + " unionID=" + Str(unionID));
    PELK_ADAPTER(sendGroupMessageAdapter)(json.c_str(), Arg(unionID));
  });
}

void PelkGroup::GetGroupRelation(const Text& targetID, const Text& extraJson) {
  HOTFIX_STATIC(PelkGroup, GetGroupRelation, targetID, extraJson);
  Request("GetGroupRelation", [&] {
    PelkLog::Log("GetGroupRelation  targetID=" + Str(targetID) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(getGroupRelationAdapter)(Arg(targetID), Arg(extraJson));
  });
}

void PelkGroup::OnGroupRet(const Text& json) {
  HOTFIX_STATIC(PelkGroup, OnGroupRet, json);
  Deliver(json, "OnGroupRet json= ", GroupRetEvent, "No callback for GroupRet !");
}

void PelkLBS::GetLocation() {
  HOTFIX_STATIC(PelkLBS, GetLocation);
  GuardedWith("getLocationAdapter with unknown error = \n", [&] {
    PelkLog::Log("GetLocation");
    PELK_ADAPTER(getLocationAdapter)();
  });
}

void PelkLBS::ClearLocation() {
  HOTFIX_STATIC(PelkLBS, ClearLocation);
  Request("ClearLocation", [&] {
    PelkLog::Log("ClearLocation ");
    PELK_ADAPTER(clearLocationAdapter)();
  });
}

void PelkLBS::GetNearby() {
  HOTFIX_STATIC(PelkLBS, GetNearby);
  Request("GetNearby", [&] {
    PelkLog::Log("GetNearby ");
    PELK_ADAPTER(getNearbyAdapter)();
  });
}

void PelkLBS::GetIPInfo() {
  HOTFIX_STATIC(PelkLBS, GetIPInfo);
  Request("GetIPInfo", [&] {
    PelkLog::Log("GetIPInfo jsonJsParam=");
    PELK_ADAPTER(getIPInfoAdapter)();
  });
}

void PelkLBS::OnLBSLocationRet(const Text& json) {
  HOTFIX_STATIC(PelkLBS, OnLBSLocationRet, json);
  Deliver(json, "OnLBSLocationRet  json= ", LBSLocationRetEvent,
          "No callback for OnLBSLocationRet !");
}
void PelkLBS::OnLBSBaseRet(const Text& json) {
  HOTFIX_STATIC(PelkLBS, OnLBSBaseRet, json);
  Deliver(json, "OnLBSBaseRet  json= ", LBSRetEvent, "No callback for OnLBSBaseRet !");
}
void PelkLBS::OnLBSRelationRet(const Text& json) {
  HOTFIX_STATIC(PelkLBS, OnLBSRelationRet, json);
  Deliver(json, "OnLBSRelationRet  json= ", LBSRelationRetEvent,
          "No callback for OnLBSRelationRet !");
}
void PelkLBS::OnLBSIPInfoRet(const Text& json) {
  HOTFIX_STATIC(PelkLBS, OnLBSIPInfoRet, json);
  Deliver(json, "OnLBSIPInfoRet  json= ", LBSIPInfoRetEvent, "No callback for OnLBSIPInfoRet !");
}

void PelkGame::Setup(const Text& channel, const Text& extraJson) {
  HOTFIX_STATIC(PelkGame, Setup, channel, extraJson);
  Request("Setup", [&] {
    PelkLog::Log("Setup channel=" + Str(channel) + " extra=" + Str(extraJson));
    PELK_ADAPTER(setupAdapter)(Arg(channel), Arg(extraJson));
  });
}

void PelkGame::ShowLeaderBoard(const Text& board, const Text& channel, const Text& extraJson) {
  HOTFIX_STATIC(PelkGame, ShowLeaderBoard, board, channel, extraJson);
  Request("ShowLeaderBoard", [&] {
    PelkLog::Log("ShowLeaderBoard board=" + Str(board) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(showLeaderBoardAdapter)(Arg(board), Arg(channel), Arg(extraJson));
  });
}

void PelkGame::SetScore(const Text& board, int32_t score, const Text& channel,
                        const Text& extraJson) {
  HOTFIX_STATIC(PelkGame, SetScore, board, score, channel, extraJson);
  Request("SetScore", [&] {
    PelkLog::Log("SetScore board=" + Str(board) + " score=" + Num(score) +
                 " channel=" + Str(channel) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(setScoreAdapter)(Arg(board), score, Arg(channel), Arg(extraJson));
  });
}

void PelkGame::ShowAchievement(const Text& channel, const Text& extraJson) {
  HOTFIX_STATIC(PelkGame, ShowAchievement, channel, extraJson);
  Request("ShowAchievement", [&] {
    PelkLog::Log("ShowAchievement channel=" + Str(channel) + " extra=" + Str(extraJson));
    PELK_ADAPTER(showAchievementAdapter)(Arg(channel), Arg(extraJson));
  });
}

void PelkGame::UnlockAchievement(const Text& achieve, double count, const Text& channel,
                                 const Text& extraJson) {
  HOTFIX_STATIC(PelkGame, UnlockAchievement, achieve, count, channel, extraJson);
  Request("UnlockAchievement", [&] {
    PelkLog::Log("UnlockAchievement board=" + Str(achieve) + " score=" + Num(count) +
                 " channel=" + Str(channel) + " extraJson=" + Str(extraJson));
    PELK_ADAPTER(unlockAchievementAdapter)(Arg(achieve), count, Arg(channel), Arg(extraJson));
  });
}

void PelkGame::OnGameRet(const Text& json) {
  HOTFIX_STATIC(PelkGame, OnGameRet, json);
  Deliver(json, "OnGameRet  json= ", GameBaseRetEvent, "No callback for GameBaseRetEvent !");
}

Text PelkNotice::LoadNoticeData(const Text& noticeGroup, const Text& language, int32_t region,
                                const Text& partition, const Text& extraJson) {
  HOTFIX_STATIC(PelkNotice, LoadNoticeData, noticeGroup, language, region, partition, extraJson);
  return GuardedWith(RulePrefix("LoadNoticeData"), Text(), [&] {
    PelkLog::Log("LoadNoticeData noticeGroup=" + Str(noticeGroup) + " language=" + Str(language) +
                 " region=" + Num(region) + " partition=" + Str(partition) +
                 " extraJson=" + Str(extraJson));
    return TakeText(PELK_ADAPTER(loadNoticeDataAdapter)(Arg(noticeGroup), Arg(language), region,
                                                        Arg(partition), Arg(extraJson)));
  });
}

void PelkNotice::OnNoticeRet(const Text& json) {
  HOTFIX_STATIC(PelkNotice, OnNoticeRet, json);
  Deliver(json, "OnNoticeRet  json= ", NoticeRetEvent, "No callback for NoticeRetEvent !");
}

void PelkPush::RegisterPush(const Text& channel, const Text& account) {
  HOTFIX_STATIC(PelkPush, RegisterPush, channel, account);
  Request("RegisterPush", [&] {
    PelkLog::Log("RegisterPush channel=" + Str(channel) + " account=" + Str(account));
    PELK_ADAPTER(registerPushAdapter)(Arg(channel), Arg(account));
  });
}

void PelkPush::UnregisterPush(const Text& channel) {
  HOTFIX_STATIC(PelkPush, UnregisterPush, channel);
  Request("UnregisterPush", [&] {
    PelkLog::Log("UnregisterPush channel=" + Str(channel));
    PELK_ADAPTER(unregisterPushAdapter)(Arg(channel));
  });
}

void PelkPush::SetTag(const Text& channel, const Text& tag) {
  HOTFIX_STATIC(PelkPush, SetTag, channel, tag);
  Request("SetTag", [&] {
    PelkLog::Log("SetTag channel=" + Str(channel) + " tag=" + Str(tag));
    PELK_ADAPTER(setTagAdapter)(Arg(channel), Arg(tag));
  });
}

void PelkPush::DeleteTag(const Text& channel, const Text& tag) {
  HOTFIX_STATIC(PelkPush, DeleteTag, channel, tag);
  Request("DeleteTag", [&] {
    PelkLog::Log("DeleteTag channel=" + Str(channel) + " tag=" + Str(tag));
    PELK_ADAPTER(deleteTagAdapter)(Arg(channel), Arg(tag));
  });
}

void PelkPush::AddLocalNotification(const Text& channel,
                                    Ref<PelkLocalNotification> localNotification) {
  HOTFIX_STATIC(PelkPush, AddLocalNotification, channel, localNotification);
  Request("AddLocalNotification", [&] {
    const std::string json = RequestJson(localNotification);
    PelkLog::Log("AddLocalNotification channel=" + Str(channel) + " localNotificationJson=" + json);
    PELK_ADAPTER(addLocalNotificationAdapter)(Arg(channel), json.c_str());
  });
}

void PelkPush::ClearLocalNotifications(const Text& channel) {
  HOTFIX_STATIC(PelkPush, ClearLocalNotifications, channel);
  Request("ClearLocalNotifications", [&] {
    PelkLog::Log("ClearLocalNotifications channel=" + Str(channel));
    PELK_ADAPTER(clearLocalNotificationsAdapter)(Arg(channel));
  });
}

void PelkPush::SetAccount(const Text& channel, const Text& account) {
  HOTFIX_STATIC(PelkPush, SetAccount, channel, account);
  Request("SetAccount", [&] {
    PelkLog::Log("SetAccount channel=" + Str(channel) + " account=" + Str(account));
    PELK_ADAPTER(setAccountAdapter)(Arg(channel), Arg(account));
  });
}

void PelkPush::DeleteAccount(const Text& channel, const Text& account) {
  HOTFIX_STATIC(PelkPush, DeleteAccount, channel, account);
  Request("DeleteAccount", [&] {
    PelkLog::Log("DeleteAccount channel=" + Str(channel) + " account=" + Str(account));
    PELK_ADAPTER(deleteAccountAdapter)(Arg(channel), Arg(account));
  });
}

void PelkPush::OnPushBaseRet(const Text& json) {
  HOTFIX_STATIC(PelkPush, OnPushBaseRet, json);
  Deliver(json, "OnPushBaseRet json= ", PushBaseRetEvent, "No callback for PushBaseRetEvent !");
}

void PelkPush::OnPushRet(const Text& json) {
  HOTFIX_STATIC(PelkPush, OnPushRet, json);
  Deliver(json, "OnPushRet json= ", PushNotificationEvent,
          "No callback for PushNotificationEvent !");
}

}  // namespace Nimbra::Pelk
