#pragma once

// The C entries of the account SDK's adapter library "PelkMotraAdapter". Texts are NUL-terminated
// UTF-8 that live for the call (null for an absent text); booleans are int32 0 or 1; a text that an
// entry returns comes from `malloc` and the caller frees it. An entry without a value answers
// later, through the one result callback, with a JSON result under the operation's method id.
//
// The table below is the whole list: kind (whether this machine has a counterpart), result type,
// name, method id of the result (0: none), parameters and their names. Both the library and the
// stand-ins that tests load are written from it, so no side can drift from the other.

#include <cstdint>

#include "base/native_host.h"

/// Takes a method id and a JSON text, and gives a text from `malloc` that the library frees.
using PelkResultCallback = char* (*)(int32_t methodId, const char* json);

NATIVE_ENTRY void setMotraCallback(PelkResultCallback callback);
NATIVE_ENTRY void motraCrashCallback();

// clang-format off
#define PELK_ADAPTER_ENTRIES(X)                                                                    \
  X(REAL, void, loginAdapter, 112, (const char* channel, const char* permissions, const char* subChannel, const char* extraJson), (channel, permissions, subChannel, extraJson)) \
  X(STUB, void, channelPermissionAuthAdapter, 137, (const char* channel, const char* permissions, const char* subChannel, const char* extraJson), (channel, permissions, subChannel, extraJson)) \
  X(STUB, void, checkUniversalLinkAdapter, 131, (const char* channel, const char* subChannel, const char* extraJson), (channel, subChannel, extraJson)) \
  X(REAL, void, logoutAdapter, 117, (const char* channel, const char* subChannel, int32_t channelOnly), (channel, subChannel, channelOnly)) \
  X(STUB, void, bindAdapter, 113, (const char* channel, const char* permissions, const char* subChannel, const char* extraJson), (channel, permissions, subChannel, extraJson)) \
  X(STUB, void, canBindAdapter, 128, (const char* channel, const char* channelInfo, const char* extraJson), (channel, channelInfo, extraJson)) \
  X(STUB, void, connectAdapter, 124, (const char* channel, const char* permissions, const char* subChannel, const char* extraJson), (channel, permissions, subChannel, extraJson)) \
  X(STUB, void, unconnectAdapter, 125, (const char* channel), (channel)) \
  X(REAL, void, autoLoginAdapter, 111, (), ()) \
  X(STUB, int32_t, switchUserAdapter, 115, (int32_t useLaunchUser), (useLaunchUser)) \
  X(REAL, void, queryUserInfoAdapter, 116, (), ()) \
  X(STUB, void, loginWithConfirmcodeAdapter, 118, (int32_t actionType, const char* confirmCode, const char* extraJson), (actionType, confirmCode, extraJson)) \
  X(STUB, void, resetGuestAdapter, 121, (), ()) \
  X(STUB, void, loginUIAdapter, 123, (const char* extraJson), (extraJson)) \
  X(STUB, void, bindUIAdapter, 127, (const char* extraJson), (extraJson)) \
  X(STUB, void, checkAdapter, 133, (const char* channel, const char* permissions, const char* subChannel, const char* extraJson), (channel, permissions, subChannel, extraJson)) \
  X(REAL, void, checkLoginAdapter, 132, (const char* channel, const char* permissions, const char* subChannel, const char* extraJson), (channel, permissions, subChannel, extraJson)) \
  X(STUB, void, bindWithConfirmCodeAdapter, 134, (const char* confirmCode, int32_t channelID, const char* extraJson), (confirmCode, channelID, extraJson)) \
  X(REAL, char*, getLoginRetAdapter, 0, (), ()) \
  X(STUB, char*, getConnectRetAdapter, 0, (), ()) \
  X(STUB, void, requestVerifyCodeAdapter, 1311, (const char* channel, const char* account, int32_t codeType, int32_t accountType, const char* langType, const char* areaCode, const char* extraJson), (channel, account, codeType, accountType, langType, areaCode, extraJson)) \
  X(STUB, void, resetPasswordAdapter, 1312, (const char* channel, int32_t verifyType, const char* account, const char* password, const char* oldPassword, int32_t accountType, int32_t verifyCode, const char* langType, const char* areaCode, const char* extraJson), (channel, verifyType, account, password, oldPassword, accountType, verifyCode, langType, areaCode, extraJson)) \
  X(STUB, void, modifyAdapter, 1313, (const char* channel, int32_t verifyType, const char* account, int32_t accountType, int32_t verifyCode, int32_t verifyCodeModify, const char* password, const char* accountModify, int32_t accountTypeModify, const char* areaCodeModify, const char* langType, const char* areaCode, const char* extraJson), (channel, verifyType, account, accountType, verifyCode, verifyCodeModify, password, accountModify, accountTypeModify, areaCodeModify, langType, areaCode, extraJson)) \
  X(STUB, void, getRegisterStatusAdapter, 1315, (const char* channel, const char* account, int32_t accountType, const char* langType, const char* areaCode, const char* extraJson), (channel, account, accountType, langType, areaCode, extraJson)) \
  X(STUB, void, getVerifyCodeStatusAdapter, 1316, (const char* channel, const char* account, int32_t accountType, int32_t verifyCode, int32_t codeType, const char* langType, const char* areaCode, const char* extraJson), (channel, account, accountType, verifyCode, codeType, langType, areaCode, extraJson)) \
  X(STUB, void, getReceiveEmailAdapter, 1317, (const char* channel, const char* account, int32_t accountType, const char* langType, const char* areaCode, const char* extraJson), (channel, account, accountType, langType, areaCode, extraJson)) \
  X(STUB, void, verifyPasswordAdapter, 1318, (const char* channel, const char* account, const char* password, int32_t accountType, const char* langType, const char* areaCode, const char* extraJson), (channel, account, password, accountType, langType, areaCode, extraJson)) \
  X(REAL, void, setUserIdAdapter, 0, (const char* userId), (userId)) \
  X(REAL, void, setUserValueAdapter, 0, (const char* key, const char* value), (key, value)) \
  X(REAL, void, logInfoAdapter, 0, (int32_t level, const char* tag, const char* log), (level, tag, log)) \
  X(REAL, void, reportExceptionAdapter, 0, (int32_t type, const char* exceptionName, const char* exceptionMsg, const char* exceptionStack, const char* extInfoJson), (type, exceptionName, exceptionMsg, exceptionStack, extInfoJson)) \
  X(REAL, void, closeCrashReportAdapter, 0, (), ()) \
  X(REAL, void, shareAdapter, 211, (const char* infoJson, const char* channel), (infoJson, channel)) \
  X(REAL, void, sendMessageAdapter, 212, (const char* infoJson, const char* channel), (infoJson, channel)) \
  X(REAL, void, addFriendAdapter, 214, (const char* infoJson, const char* channel), (infoJson, channel)) \
  X(REAL, void, queryFriendsAdapter, 213, (int32_t page, int32_t count, int32_t isInGame, const char* channel, const char* subChannel, const char* extraJson), (page, count, isInGame, channel, subChannel, extraJson)) \
  X(STUB, void, createGroupAdapter, 311, (const char* unionID, const char* unionName, const char* roleName, const char* zoneID, const char* roleID, const char* extraJson), (unionID, unionName, roleName, zoneID, roleID, extraJson)) \
  X(STUB, void, bindGroupAdapter, 312, (const char* unionID, const char* zoneID, const char* roleID, const char* groupID, const char* groupName, const char* extraJson), (unionID, zoneID, roleID, groupID, groupName, extraJson)) \
  X(STUB, void, getGroupListAdapter, 313, (), ()) \
  X(STUB, void, getGroupStateAdapter, 314, (const char* unionID, const char* zoneID, const char* extraJson), (unionID, zoneID, extraJson)) \
  X(STUB, void, joinGroupAdapter, 315, (const char* unionID, const char* zoneID, const char* roleID, const char* groupID, const char* extraJson), (unionID, zoneID, roleID, groupID, extraJson)) \
  X(STUB, void, unbindGroupAdapter, 316, (const char* unionID, const char* unionName, const char* zoneID, const char* roleID, const char* extraJson), (unionID, unionName, zoneID, roleID, extraJson)) \
  X(STUB, void, remindToBindGroupAdapter, 317, (const char* unionID, const char* zoneID, const char* roleID, const char* roleName, const char* leaderOpenID, const char* leaderRoleID, const char* extraJson), (unionID, zoneID, roleID, roleName, leaderOpenID, leaderRoleID, extraJson)) \
  X(STUB, void, sendGroupMessageAdapter, 318, (const char* messageJson, const char* unionID), (messageJson, unionID)) \
  X(STUB, void, getGroupRelationAdapter, 319, (const char* targetID, const char* extraJson), (targetID, extraJson)) \
  X(STUB, void, getLocationAdapter, 1211, (), ()) \
  X(STUB, void, clearLocationAdapter, 1212, (), ()) \
  X(STUB, void, getNearbyAdapter, 1213, (), ()) \
  X(STUB, void, getIPInfoAdapter, 1214, (), ()) \
  X(STUB, void, setupAdapter, 711, (const char* channel, const char* extraJson), (channel, extraJson)) \
  X(STUB, void, showLeaderBoardAdapter, 712, (const char* board, const char* channel, const char* extraJson), (board, channel, extraJson)) \
  X(STUB, void, setScoreAdapter, 713, (const char* board, int32_t score, const char* channel, const char* extraJson), (board, score, channel, extraJson)) \
  X(STUB, void, showAchievementAdapter, 714, (const char* channel, const char* extraJson), (channel, extraJson)) \
  X(STUB, void, unlockAchievementAdapter, 715, (const char* achieve, double count, const char* channel, const char* extraJson), (achieve, count, channel, extraJson)) \
  X(REAL, char*, loadNoticeDataAdapter, 611, (const char* noticeGroup, const char* language, int32_t region, const char* partition, const char* extraJson), (noticeGroup, language, region, partition, extraJson)) \
  X(STUB, void, registerPushAdapter, 511, (const char* channel, const char* account), (channel, account)) \
  X(STUB, void, unregisterPushAdapter, 512, (const char* channel), (channel)) \
  X(STUB, void, setTagAdapter, 513, (const char* channel, const char* tag), (channel, tag)) \
  X(STUB, void, deleteTagAdapter, 514, (const char* channel, const char* tag), (channel, tag)) \
  X(STUB, void, addLocalNotificationAdapter, 515, (const char* channel, const char* notificationJson), (channel, notificationJson)) \
  X(STUB, void, clearLocalNotificationsAdapter, 516, (const char* channel), (channel)) \
  X(STUB, void, setAccountAdapter, 520, (const char* channel, const char* account), (channel, account)) \
  X(STUB, void, deleteAccountAdapter, 521, (const char* channel, const char* account), (channel, account)) \
  X(REAL, void, openUrlAdapter, 411, (const char* url, int32_t screenType, int32_t isFullScreen, int32_t isUseURLEcode, const char* extraJson, int32_t isBrowser), (url, screenType, isFullScreen, isUseURLEcode, extraJson, isBrowser)) \
  X(STUB, void, openYeltCenterAdapter, 411, (const char* gameName, const char* actChannelId, const char* zoneId, const char* platformId, const char* partitionId, const char* roleId, int32_t screenType, const char* extraJson), (gameName, actChannelId, zoneId, platformId, partitionId, roleId, screenType, extraJson)) \
  X(STUB, void, openGameDataAuthCenterAdapter, 411, (const char* url, int32_t screenType, int32_t isFullScreen, const char* extraJson), (url, screenType, isFullScreen, extraJson)) \
  X(STUB, void, openDeleteAccountUrlAdapter, 411, (const char* url, int32_t screenType, int32_t isFullScreen, const char* extraJson), (url, screenType, isFullScreen, extraJson)) \
  X(REAL, char*, getEncodeUrlAdapter, 0, (const char* url), (url)) \
  X(STUB, void, callJSAdapter, 413, (const char* jsonJsParam), (jsonJsParam)) \
  X(REAL, void, closeAdapter, 411, (), ()) \
  X(REAL, int32_t, isAppInstalledAdapter, 0, (const char* channel, const char* extra), (channel, extra)) \
  X(STUB, void, openDeepLinkAdapter, 911, (const char* link), (link)) \
  X(STUB, int32_t, convertShortUrlAdapter, 912, (const char* url, const char* typeMark), (url, typeMark)) \
  X(STUB, int32_t, getFreeFlowInfoAdapter, 913, (const char* key, const char* extra), (key, extra)) \
  X(STUB, void, openMorvidWebViewAdapter, 0, (const char* json), (json)) \
  X(STUB, void, reportMorvidAdapter, 0, (const char* serialNumber), (serialNumber)) \
  X(STUB, void, showRatingAlertAdapter, 0, (), ()) \
  X(REAL, char*, getConfigAdapter, 0, (const char* key), (key)) \
  X(REAL, char*, getConfigChannelAdapter, 0, (), ()) \
  X(REAL, int32_t, updateConfigAdapter, 0, (const char* configJson), (configJson)) \
  X(REAL, void, setLanguageAdapter, 0, (const char* lang), (lang)) \
  X(REAL, void, setRegionAdapter, 0, (const char* country, const char* province, const char* city), (country, province, city)) \
  X(REAL, int32_t, reportInitAdapter, 0, (const char* channel), (channel)) \
  X(REAL, void, reportEventAdapter, 0, (const char* eventName, const char* paramsJson, const char* spChannels, int32_t isRealTime), (eventName, paramsJson, spChannels, isRealTime)) \
  X(REAL, void, reportSetPushTokenAdapter, 0, (const char* pushToken), (pushToken)) \
  X(STUB, char*, getInstanceIDAdapter, 0, (const char* channel), (channel)) \
  X(REAL, void, enablePluginReportAdapter, 0, (const char* channels, int32_t enable), (channels, enable)) \
  X(REAL, void, setCouldCollectSensitiveInfoAdapter, 0, (int32_t couldCollect), (couldCollect)) \
  X(REAL, void, setSensitiveInfoAdapter, 0, (const char* jsonInfo), (jsonInfo)) \
  X(REAL, void, setCollectSensitiveInfoAdapter, 0, (const char* jsonInfo), (jsonInfo)) \
  X(STUB, char*, extendInvokeAdapter, 1111, (const char* channel, const char* extendMethodName, const char* paramsJson), (channel, extendMethodName, paramsJson))
// clang-format on

#define PELK_DECLARE_ENTRY(kind, result, name, id, parameters, arguments) \
  NATIVE_ENTRY result name parameters;
PELK_ADAPTER_ENTRIES(PELK_DECLARE_ENTRY)
#undef PELK_DECLARE_ENTRY
