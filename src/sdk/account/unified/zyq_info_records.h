/*
 * Holds plain data records whose labelled members the reflection-based writer prints in
 * declaration order, so moving or relabelling a member changes the log text. An absent text prints
 * as its label with nothing after the colon, while a number always prints, so an unset 0 looks
 * like a real one. The notice records nest: a notice holds texts and pictures, and a text holds
 * pictures of its own.
 */
#pragma once

#include <cstdint>
#include <string>

#include "sdk/account/unified/zyq_record.h"

/// The unified request and information records: what a caller builds for a request, and what
/// a result record nests. Members are 0, false or absent until set, unless stated.
namespace Zyq {

/// A player's account profile; new ones hold empty contact texts, -1 kinds and 1970-1-1.
class ZyqAccountProfile : public ZyqRecord {
 public:
  ZyqAccountProfile() = default;
  std::string ToString() const override;

  ZYQ_LABEL("userName") Text UserName;
  ZYQ_LABEL("birthday") Text Birthday;
  ZYQ_LABEL("isReceiveEmail") int32_t IsReceiveEmail = 0;
  ZYQ_LABEL("region") Text Region;
  ZYQ_LABEL("langType") Text LangType;
  ZYQ_LABEL("extraJson") Text ExtraJson;
  // Present from the start, unlike the texts above, so testing it for absence does not tell
  // whether anybody set it.
  ZYQ_LABEL("email") Text Email = "";
  ZYQ_LABEL("phone") Text Phone = "";
  ZYQ_LABEL("phoneAreaCode") Text PhoneAreaCode = "";
  // Starts at -1, so a 0 here was set by somebody, unlike a 0 in IsReceiveEmail.
  ZYQ_LABEL("accountType") int32_t AccountType = -1;
  ZYQ_LABEL("nickName") Text NickName = "";
  ZYQ_LABEL("usernamePassVerify") int32_t UsernamePassVerify = -1;
  // Kept beside the Birthday text, and nothing here keeps the two in step. The labels of these
  // three start with a capital and print that way.
  ZYQ_LABEL("BirthdayYear") int32_t BirthdayYear = 1970;
  ZYQ_LABEL("BirthdayMonth") int32_t BirthdayMonth = 1;
  ZYQ_LABEL("BirthdayDay") int32_t BirthdayDay = 1;
};

/// A share, message or friend request; `Type` is a `ZyqFriendReqType`.
class ZyqFriendReqInfo : public ZyqRecord {
 public:
  ZYQ_LABEL("type") int32_t Type = 0;
  ZYQ_LABEL("user") Text User;
  ZYQ_LABEL("title") Text Title;
  ZYQ_LABEL("description") Text Description;
  ZYQ_LABEL("imagePath") Text ImagePath;
  ZYQ_LABEL("thumbPath") Text ThumbPath;
  ZYQ_LABEL("mediaPath") Text MediaPath;
  ZYQ_LABEL("link") Text Link;
  ZYQ_LABEL("extraJson") Text ExtraJson;
};

// One entry of the list in ZyqFriendResult.
class ZyqPersonInfo : public ZyqRecord {
 public:
  ZYQ_LABEL("openid") Text Openid;
  ZYQ_LABEL("userName") Text UserName;
  ZYQ_LABEL("gender") int32_t Gender = 0;
  ZYQ_LABEL("pictureUrl") Text PictureUrl;
  ZYQ_LABEL("country") Text Country;
  ZYQ_LABEL("province") Text Province;
  ZYQ_LABEL("city") Text City;
  ZYQ_LABEL("language") Text Language;
  ZYQ_LABEL("extraJson") Text ExtraJson;
};

// Its noticePicUrl line prints without the closing comma, through a layout that names this type
// and that label; renaming either one alone brings the comma back.
class ZyqNoticePictureInfo : public ZyqRecord {
 public:
  ZYQ_LABEL("noticePicUrl") Text NoticePicUrl;
  ZYQ_LABEL("noticePicHashcode") Text NoticePicHashcode;
  ZYQ_LABEL("noticePicTitle") Text NoticePicTitle;
  ZYQ_LABEL("noticePicSize") Text NoticePicSize;
  ZYQ_LABEL("screenDir") int32_t ScreenDir = 0;
  ZYQ_LABEL("noticePicRedirectUrl") Text NoticePicRedirectUrl;
  ZYQ_LABEL("extraData") Text ExtraData;
};

// ZyqNoticeInfo can hold one of these in TextInfo and several in ContentList.
class ZyqNoticeTextInfo : public ZyqRecord {
 public:
  ZYQ_LABEL("contentId") int32_t ContentId = 0;
  ZYQ_LABEL("appContentId") Text AppContentId;
  ZYQ_LABEL("noticeTitle") Text NoticeTitle;
  ZYQ_LABEL("noticeContent") Text NoticeContent;
  ZYQ_LABEL("noticeRedirectUrl") Text NoticeRedirectUrl;
  ZYQ_LABEL("language") Text Language;
  ZYQ_LABEL("updateTime") int32_t UpdateTime = 0;
  ZYQ_LABEL("extraData") Text ExtraData;
  // An absent list and an empty one print alike: the label, a comma and a line break.
  ZYQ_LABEL("pictureList") List<ZyqNoticePictureInfo> PictureList;
};

class ZyqNoticeInfo : public ZyqRecord {
 public:
  ZYQ_LABEL("noticeID") int32_t NoticeId = 0;
  ZYQ_LABEL("noticeType") int32_t NoticeType = 0;
  ZYQ_LABEL("noticeGroup") Text NoticeGroup;
  ZYQ_LABEL("appId") Text AppId;
  ZYQ_LABEL("appNoticeId") Text AppNoticeId;
  ZYQ_LABEL("status") int32_t Status = 0;
  // The times of a notice are signed 32-bit numbers, up to 2147483647; a wider value has to be
  // narrowed before it is stored.
  ZYQ_LABEL("beginTime") int32_t BeginTime = 0;
  ZYQ_LABEL("endTime") int32_t EndTime = 0;
  ZYQ_LABEL("updateTime") int32_t UpdateTime = 0;
  ZYQ_LABEL("areaList") Text AreaList;
  ZYQ_LABEL("order") int32_t Order = 0;
  ZYQ_LABEL("contentType") int32_t ContentType = 0;
  ZYQ_LABEL("language") Text Language;
  // Null until set, so check it before following it.
  ZYQ_LABEL("textInfo") Ref<ZyqNoticeTextInfo> TextInfo;
  ZYQ_LABEL("picUrlList") List<ZyqNoticePictureInfo> PicUrlList;
  ZYQ_LABEL("contentList") List<ZyqNoticeTextInfo> ContentList;
  ZYQ_LABEL("webUrl") Text WebUrl;
  ZYQ_LABEL("extraJson") Text ExtraJson;
};

/// A notification that the device shows at a set time; members in the order its debug text lists
/// them.
class ZyqLocalNotification : public ZyqRecord {
 public:
  ZYQ_LABEL("type") int32_t Type = 0;
  ZYQ_LABEL("actionType") int32_t ActionType = 0;
  ZYQ_LABEL("iconType") int32_t IconType = 0;
  ZYQ_LABEL("lights") int32_t Lights = 0;
  ZYQ_LABEL("ring") int32_t Ring = 0;
  ZYQ_LABEL("vibrate") int32_t Vibrate = 0;
  ZYQ_LABEL("styleID") int32_t StyleId = 0;
  ZYQ_LABEL("builderID") int64_t BuilderId = 0;
  ZYQ_LABEL("content") Text Content;
  ZYQ_LABEL("customContent") Text CustomContent;
  ZYQ_LABEL("actionParameter") Text ActionParameter;
  ZYQ_LABEL("packageDownloadUrl") Text PackageDownloadUrl;
  ZYQ_LABEL("iconRes") Text IconRes;
  // 64-bit, unlike the times of a notice.
  ZYQ_LABEL("fireTime") int64_t FireTime = 0;
  // This and the next two are texts, so an hour set as 07 keeps the zero that a number would lose.
  ZYQ_LABEL("date") Text Date;
  ZYQ_LABEL("hour") Text Hour;
  ZYQ_LABEL("min") Text Min;
  ZYQ_LABEL("title") Text Title;
  ZYQ_LABEL("tickerText") Text TickerText;
  ZYQ_LABEL("ringRaw") Text RingRaw;
  ZYQ_LABEL("smallIcon") Text SmallIcon;
};

// Its debug text puts the members in a named block and closes with the type name, a frame that the
// general writer does not give.
class ZyqToolsFreeFlowInfo : public ZyqRecord {
 public:
  std::string ToString() const override;

  ZYQ_LABEL("ipAll") Text IPAll;
  ZYQ_LABEL("ipConnect") Text IPConnect;
  // A number and not a bool, so it prints as a number where a bool would print True or False.
  ZYQ_LABEL("isFree") int32_t ISFree = 0;
  ZYQ_LABEL("ccType") int32_t CCType = 0;
};

/// One side each of a screen cutout or safe area.
class ZyqCutoutRect : public ZyqRecord {
 public:
  // Top and bottom come before left and right, and the compiler cannot notice four integers in
  // another order: (80, 0, 0, 0) means a Top of 80. There is no default constructor, so all four
  // sides must be known when the record is made.
  ZyqCutoutRect(int32_t top, int32_t bottom, int32_t left, int32_t right)
      : Top(top), Bottom(bottom), Left(left), Right(right) {}

  ZYQ_LABEL("top") int32_t Top = 0;
  ZYQ_LABEL("bottom") int32_t Bottom = 0;
  ZYQ_LABEL("left") int32_t Left = 0;
  ZYQ_LABEL("right") int32_t Right = 0;
};

}  // namespace Zyq
