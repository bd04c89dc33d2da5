#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reflect/annotations.h"
#include "sdk/account/pelk_results.h"

/// The account SDK's service records: notices, local notifications and free-traffic information,
/// and the results that carry them. Members are 0, false or absent until a fill sets them; the keys
/// are the library's.
namespace Nimbra::Pelk {

class PelkNoticePictureInfo : public JsonSerializable {
 public:
  PELK_RECORD(PelkNoticePictureInfo)

  JSON_PROP("pic_url") std::optional<std::string> NoticePicUrl;
  JSON_PROP("pic_hash") std::optional<std::string> NoticePicHashcode;
  JSON_PROP("pic_title") std::optional<std::string> NoticePicTitle;
  JSON_PROP("pic_size") std::optional<std::string> NoticePicSize;
  JSON_PROP("pic_dir") int32_t ScreenDir = 0;
};

class PelkNoticeTextInfo : public JsonSerializable {
 public:
  PELK_RECORD(PelkNoticeTextInfo)

  JSON_PROP("notice_title") std::optional<std::string> NoticeTitle;
  JSON_PROP("notice_content") std::optional<std::string> NoticeContent;
  JSON_PROP("notice_redirect_url") std::optional<std::string> NoticeRedirectUrl;
};

class PelkNoticeInfo : public JsonSerializable {
 public:
  PELK_RECORD(PelkNoticeInfo)

  JSON_PROP("notice_id") int32_t NoticeId = 0;
  JSON_PROP("notice_type") int32_t NoticeType = 0;
  JSON_PROP("notice_group") std::optional<std::string> NoticeGroup;
  JSON_PROP("start_time") int32_t BeginTime = 0;
  JSON_PROP("end_time") int32_t EndTime = 0;
  JSON_PROP("update_time") int32_t UpdateTime = 0;
  JSON_PROP("order") int32_t Order = 0;
  JSON_PROP("content_type") int32_t ContentType = 0;
  JSON_PROP("language") std::optional<std::string> Language;
  JSON_PROP("notice_text_obj") Ref<PelkNoticeTextInfo> TextInfo;
  JSON_LIST_PROP("notice_pic_list", PelkNoticePictureInfo)
  std::optional<std::vector<Ref<PelkNoticePictureInfo>>> PicUrlList;
  JSON_PROP("notice_web_url") std::optional<std::string> WebUrl;
  JSON_PROP("extra_data") std::optional<std::string> ExtraJson;
};

class PelkNoticeRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkNoticeRet)

  JSON_LIST_PROP("notice_list", PelkNoticeInfo)
  std::optional<std::vector<Ref<PelkNoticeInfo>>> NoticeInfoList;
  JSON_PROP("reqID") std::optional<std::string> ReqID;
};

class PelkLocalNotification : public JsonSerializable {
 public:
  PELK_RECORD(PelkLocalNotification)

  JSON_PROP("type") int32_t Type = 0;
  JSON_PROP("actionType") int32_t ActionType = 0;
  JSON_PROP("iconType") int32_t IconType = 0;
  JSON_PROP("lights") int32_t Lights = 0;
  JSON_PROP("ring") int32_t Ring = 0;
  JSON_PROP("vibrate") int32_t Vibrate = 0;
  JSON_PROP("styleID") int32_t StyleId = 0;
  JSON_PROP("builderID") int64_t BuilderId = 0;
  JSON_PROP("content") std::optional<std::string> Content;
  JSON_PROP("customContent") std::optional<std::string> CustomContent;
  JSON_PROP("activity") std::optional<std::string> Activity;
  JSON_PROP("packageDownloadUrl") std::optional<std::string> PackageDownloadUrl;
  JSON_PROP("packageName") std::optional<std::string> PackageName;
  JSON_PROP("iconRes") std::optional<std::string> IconRes;
  JSON_PROP("date") std::optional<std::string> Date;
  JSON_PROP("hour") std::optional<std::string> Hour;
  JSON_PROP("intent") std::optional<std::string> Intent;
  JSON_PROP("min") std::optional<std::string> Min;
  JSON_PROP("title") std::optional<std::string> Title;
  JSON_PROP("url") std::optional<std::string> Url;
  JSON_PROP("ringRaw") std::optional<std::string> RingRaw;
  JSON_PROP("smallIcon") std::optional<std::string> SmallIcon;
};

class PelkToolsFreeFlowInfo : public JsonSerializable {
 public:
  PELK_RECORD(PelkToolsFreeFlowInfo)

  JSON_PROP("ip_all") std::optional<std::string> IPAll;
  JSON_PROP("ipConnect") std::optional<std::string> IPConnect;
  JSON_PROP("is_free") int32_t ISFree = 0;
  JSON_PROP("cc_type") int32_t CCType = 0;
};

class PelkToolsFreeFlowRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkToolsFreeFlowRet)

  JSON_PROP("freeflow_info") Ref<PelkToolsFreeFlowInfo> FreeFlowInfo;
};

}  // namespace Nimbra::Pelk
