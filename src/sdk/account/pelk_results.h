#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reflect/annotations.h"
#include "sdk/account/json_serializable.h"

/// The account SDK's result records: what the library answers, one record per kind of result.
/// Members are 0, false or absent until a fill sets them; the keys are the library's.
namespace Nimbra::Pelk {

class PelkBaseRet : public JsonSerializable {
 public:
  PELK_RECORD(PelkBaseRet)

  JSON_PROP("methodNameID") int32_t MethodNameId = 0;
  JSON_PROP("retCode") int32_t RetCode = 0;
  JSON_PROP("retMsg") std::optional<std::string> RetMsg;
  JSON_PROP("ret") int32_t ThirdCode = 0;
  JSON_PROP("msg") std::optional<std::string> ThirdMsg;
  JSON_PROP("extraJson") std::optional<std::string> ExtraJson;
};

class PelkLoginRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkLoginRet)

  JSON_PROP("openid") std::optional<std::string> OpenId;
  JSON_PROP("token") std::optional<std::string> Token;
  JSON_PROP("token_expire_time") int64_t TokenExpire = 0;
  JSON_PROP("first") int32_t FirstLogin = 0;
  JSON_PROP("reg_channel_dis") std::optional<std::string> RegChannelDis;
  JSON_PROP("user_name") std::optional<std::string> UserName;
  JSON_PROP("gender") int32_t Gender = 0;
  JSON_PROP("birthdate") std::optional<std::string> Birthdate;
  JSON_PROP("picture_url") std::optional<std::string> PictureUrl;
  JSON_PROP("pf") std::optional<std::string> Pf;
  JSON_PROP("pfKey") std::optional<std::string> PfKey;
  JSON_PROP("need_name_auth") bool RealNameAuth = false;
  JSON_PROP("channelid") int32_t ChannelId = 0;
  JSON_PROP("channel") std::optional<std::string> Channel;
  JSON_PROP("channel_info") std::optional<std::string> ChannelInfo;
  JSON_PROP("confirm_code") std::optional<std::string> ConfirmCode;
  JSON_PROP("confirm_code_expire_time") int64_t ConfirmCodeExpireTime = 0;
  JSON_PROP("bind_list") std::optional<std::string> BindList;
};

class PelkAccountRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkAccountRet)

  JSON_PROP("channelID") int32_t ChannelID = 0;
  JSON_PROP("channel") std::optional<std::string> Channel;
  JSON_PROP("seq") std::optional<std::string> SeqID;
  JSON_PROP("user_name") std::optional<std::string> Username;
  JSON_PROP("uid") std::optional<std::string> Uid;
  JSON_PROP("token") std::optional<std::string> Token;
  JSON_PROP("expire") std::optional<std::string> Expiretime;
  JSON_PROP("is_register") int32_t IsRegister = 0;
  JSON_PROP("isset_pwd") int32_t IsSetPassword = 0;
  JSON_PROP("is_receive_email") int32_t IsReceiveEmail = 0;
  JSON_PROP("expire_time") int32_t VerifyCodeExpireTime = 0;
};

class PelkExtendRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkExtendRet)

  JSON_PROP("channel") std::optional<std::string> Channel;
  JSON_PROP("extend_method_name") std::optional<std::string> ExtendMethodName;
};

class PelkLBSLocationRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkLBSLocationRet)

  JSON_PROP("longitude") double Longitude = 0;
  JSON_PROP("latitude") double Latitude = 0;
};

class PelkLBSIPInfoRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkLBSIPInfoRet)

  JSON_PROP("country") std::optional<std::string> Country;
  JSON_PROP("country_no") int32_t CountryCode = 0;
  JSON_PROP("province") std::optional<std::string> Province;
  JSON_PROP("province_no") int32_t ProvinceCode = 0;
  JSON_PROP("city") std::optional<std::string> City;
  JSON_PROP("city_no") int32_t CityCode = 0;
  JSON_PROP("timestamp") int64_t TimeStamp = 0;
  JSON_PROP("is_query_by_request_header") bool IsByHeader = false;
};

class PelkPushRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkPushRet)

  JSON_PROP("type") int32_t Type = 0;
  JSON_PROP("notification") std::optional<std::string> Notification;
};

class PelkToolsRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkToolsRet)

  JSON_PROP("link") std::optional<std::string> Link;
};

class PelkWebViewRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkWebViewRet)

  JSON_PROP("msgType") int32_t MsgType = 0;
  JSON_PROP("msgJsonData") std::optional<std::string> MsgJsonData;
  JSON_PROP("embedProgress") float EmbedProgress = 0;
  JSON_PROP("embedUrl") std::optional<std::string> EmbedUrl;
};

}  // namespace Nimbra::Pelk
