/*
 * Defines what the services hand to their subscribers: a common base with codes and messages, and
 * derived records that add the payload of one kind of operation. Forward converts an account SDK
 * result into one of these, logs its text and raises it. NotSupported builds one with only
 * MethodId, RetCode and RetMsg set, so the payload keeps its defaults. Look at RetCode before
 * relying on the payload.
 */
#pragma once

#include <cstdint>
#include <string>

#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"

/// The unified result records, one per kind of result. `MethodId` holds a `ZyqMethodID` value,
/// `RetCode` a `ZyqErrorCode` value or the account SDK's own code.
namespace Zyq {

// Its members print as the nested base block of each derived record's text, so a change here shows
// in the log text of them all.
class ZyqBaseResult : public ZyqRecord {
 public:
  ZYQ_LABEL("methodId") int32_t MethodId = 0;
  ZYQ_LABEL("retCode") int32_t RetCode = 0;
  ZYQ_LABEL("retMsg") Text RetMsg;
  ZYQ_LABEL("thirdCode") int32_t ThirdCode = 0;
  ZYQ_LABEL("thirdMsg") Text ThirdMsg;
  ZYQ_LABEL("extraJson") Text ExtraJson;
};

/// Members in the order its debug text lists them.
class ZyqLoginResult : public ZyqBaseResult {
 public:
  ZYQ_LABEL("openID") Text OpenId;
  // Printed as asterisks because its label is exactly "token"; under another label it would only
  // pass through the general mask.
  ZYQ_LABEL("token") Text Token;
  ZYQ_LABEL("tokenExpire") int64_t TokenExpire = 0;
  ZYQ_LABEL("firstLogin") int32_t FirstLogin = 0;
  ZYQ_LABEL("regChannelDis") Text RegChannelDis;
  ZYQ_LABEL("userName") Text UserName;
  ZYQ_LABEL("gender") int32_t Gender = 0;
  ZYQ_LABEL("birthdate") Text Birthdate;
  ZYQ_LABEL("pictureUrl") Text PictureUrl;
  ZYQ_LABEL("pf") Text Pf;
  ZYQ_LABEL("pfKey") Text PfKey;
  // The label leaves out the Need of the member's name, and the value prints as True or False.
  ZYQ_LABEL("realNameAuth") bool NeedRealNameAuth = false;
  ZYQ_LABEL("channelID") int32_t ChannelID = 0;
  ZYQ_LABEL("channel") Text Channel;
  // May be JSON that nests a token, so it relies on the log's mask and is not hidden whole.
  ZYQ_LABEL("channelInfo") Text ChannelInfo;
  // Hidden by its label, while its expiry time below stays readable.
  ZYQ_LABEL("confirmCode") Text ConfirmCode;
  ZYQ_LABEL("confirmCodeExpireTime") int64_t ConfirmCodeExpireTime = 0;
  ZYQ_LABEL("bindList") Text BindList;
  ZYQ_LABEL("legalDocumentsAcceptedVersion") Text LegalDocumentsAcceptedVersion;
  ZYQ_LABEL("deleteAccountStatus") int32_t DeleteAccountStatus = 0;
  ZYQ_LABEL("email") Text Email;
  ZYQ_LABEL("deleteAccountInfo") Text DeleteAccountInfo;
  ZYQ_LABEL("transferCode") Text TransferCode;
  ZYQ_LABEL("transferCodeExpire") int64_t TransferCodeExpire = 0;
};

class ZyqAccountResult : public ZyqBaseResult {
 public:
  ZYQ_LABEL("channelID") int32_t ChannelID = 0;
  ZYQ_LABEL("channel") Text Channel;
  ZYQ_LABEL("seqID") Text SeqID;
  ZYQ_LABEL("username") Text Username;
  ZYQ_LABEL("uid") Text Uid;
  ZYQ_LABEL("token") Text Token;
  ZYQ_LABEL("expiretime") int64_t Expiretime = 0;
  // The flags of this record are numbers, so an unset one cannot be told from an answer of 0.
  ZYQ_LABEL("isRegister") int32_t IsRegister = 0;
  ZYQ_LABEL("isSetPassword") int32_t IsSetPassword = 0;
  ZYQ_LABEL("isReceiveEmail") int32_t IsReceiveEmail = 0;
  // 32-bit, unlike Expiretime and the two acceptance times.
  ZYQ_LABEL("verifyCodeExpireTime") int32_t VerifyCodeExpireTime = 0;
  ZYQ_LABEL("canBind") int32_t CanBind = 0;
  ZYQ_LABEL("loginDays") int32_t LoginDays = 0;
  ZYQ_LABEL("isUserNameAvailable") int32_t IsUserNameAvailable = 0;
  // Null until set. A profile prints as a nested block, and that finished text passes through the
  // mask once more.
  ZYQ_LABEL("profile") Ref<ZyqAccountProfile> Profile;
  ZYQ_LABEL("tosAcceptanceVersion") Text TosAcceptanceVersion;
  ZYQ_LABEL("ppAcceptanceVersion") Text PpAcceptanceVersion;
  ZYQ_LABEL("tosAcceptanceTime") int64_t TosAcceptanceTime = 0;
  ZYQ_LABEL("ppAcceptanceTime") int64_t PpAcceptanceTime = 0;
};

class ZyqQrCodeResult : public ZyqBaseResult {
 public:
  /// Its base part's text alone.
  std::string ToString() const override;

  // This and the next two members do not show in the debug text, so read them from the record
  // itself when following a QR code.
  ZYQ_LABEL("channelID") int32_t ChannelID = 0;
  ZYQ_LABEL("channel") Text Channel;
  ZYQ_LABEL("qrCodeUrl") Text QrCodeUrl;
};

class ZyqIDTokenResult : public ZyqBaseResult {
 public:
  ZYQ_LABEL("id_token") Text IdToken;
};

// No comma follows the base block in its text, through a layout that is keyed by the type's name.
class ZyqExtendResult : public ZyqBaseResult {
 public:
  ZYQ_LABEL("channel") Text Channel;
  ZYQ_LABEL("extendMethodName") Text ExtendMethodName;
};

class ZyqFriendResult : public ZyqBaseResult {
 public:
  // The label's line ends without a comma, then each person follows as a block in square brackets.
  ZYQ_LABEL("friendInfoList") List<ZyqPersonInfo> FriendInfoList;
};

// Its text grows with the nesting, since each notice prints its texts and each text its pictures.
class ZyqNoticeRet : public ZyqBaseResult {
 public:
  ZYQ_LABEL("noticeInfoList") List<ZyqNoticeInfo> NoticeInfoList;
  ZYQ_LABEL("reqID") Text ReqID;
};

class ZyqPushResult : public ZyqBaseResult {
 public:
  ZYQ_LABEL("type") int32_t Type = 0;
  // A plain text, not a ZyqLocalNotification.
  ZYQ_LABEL("notification") Text Notification;
};

class ZyqDeviceLevelResult : public ZyqBaseResult {
 public:
  ZYQ_LABEL("device_level") int32_t DeviceLevel = 0;
};

// Its debug text lists link and url before the base part.
class ZyqToolsResult : public ZyqBaseResult {
 public:
  std::string ToString() const override;

  ZYQ_LABEL("link") Text Link;
  ZYQ_LABEL("url") Text Url;
};

class ZyqToolsFreeFlowResult : public ZyqBaseResult {
 public:
  // Null until set, as in a NOT_SUPPORT result, so check it before following it.
  ZYQ_LABEL("freeFlowInfo") Ref<ZyqToolsFreeFlowInfo> FreeFlowInfo;
};

class ZyqDNSResult : public ZyqBaseResult {
 public:
  // Absence is kept for each address by itself, so one can be set without the other.
  ZYQ_LABEL("v4") Text V4;
  ZYQ_LABEL("v6") Text V6;
  ZYQ_LABEL("host") Text Host;
};

class ZyqDetectNetworkResult : public ZyqBaseResult {
 public:
  ZYQ_LABEL("internet_router_time") double Internet_router_time = 0;
  ZYQ_LABEL("local_router_time") double Local_router_time = 0;
  ZYQ_LABEL("internet_delay") int32_t Internet_delay = 0;
};

class ZyqCutoutInfo : public ZyqBaseResult {
 public:
  ZYQ_LABEL("hasCutout") bool HasCutout = false;
  ZYQ_LABEL("isCutoutHidden") bool IsCutoutHidden = false;
  ZYQ_LABEL("screenHeight") int32_t ScreenHeight = 0;
  ZYQ_LABEL("screenWidth") int32_t ScreenWidth = 0;
  ZYQ_LABEL("statusBarHeight") int32_t StatusBarHeight = 0;
  // Absent until set, and SafeArea is null until set; HasCutout does not vouch for either.
  ZYQ_LABEL("cutoutRects") List<ZyqCutoutRect> CutoutRects;
  ZYQ_LABEL("safeArea") Ref<ZyqCutoutRect> SafeArea;
};

class ZyqWebViewRet : public ZyqBaseResult {
 public:
  ZYQ_LABEL("msgType") int32_t MsgType = 0;
  ZYQ_LABEL("msgJsonData") Text MsgJsonData;
  // Widened to double before it is printed, so 0.1 reads 0.10000000149011612 in the log.
  ZYQ_LABEL("embedProgress") float EmbedProgress = 0;
  ZYQ_LABEL("embedUrl") Text EmbedUrl;
};

}  // namespace Zyq
