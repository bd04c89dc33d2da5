#include "sdk/account/unified/data_converter.h"

#include <utility>

#include "base/strings.h"

namespace Zyq::Pelk {

namespace {

// Account SDK ids from `first` to `last` map in order onto unified ids from `to`.
struct IdRange {
  int32_t first;
  int32_t last;
  int32_t to;
};

constexpr IdRange kIds[] = {
    {111, 121, 10101},    // sign-in operations, auto login to reset guest
    {123, 123, 10137},    // login UI
    {124, 127, 10141},    // connect, unconnect, connect result, bind UI
    {128, 128, 10153},    // can bind
    {129, 129, 10146},    // QR code
    {131, 134, 10147},    // universal link, check and login, check, bind with confirm code
    {136, 137, 10151},    // permission auth, channel permission auth
    {211, 214, 10201},    // share, message, query friends, add friend
    {411, 415, 10301},    // web view
    {416, 416, 10308},    // embedded web-view progress
    {511, 521, 10401},    // push
    {611, 611, 10501},    // notices
    {911, 912, 10601},    // deep link, short URL
    {913, 914, 10604},    // free flow, recover guest
    {1011, 1011, 10703},  // crash extra data
    {1012, 1012, 10701},  // crash extra message
    {1111, 1111, 11301},  // extension
    {1311, 1317, 10117},  // account operations
};

template <class T>
const std::vector<Ref<T>>& Required(const std::optional<std::vector<Ref<T>>>& list,
                                    const char* what) {
  if (!list) throw ArgumentError(std::string(what) + " cannot be null");
  return *list;
}

template <class To, class From>
std::vector<Ref<To>> ConvertEach(const std::vector<Ref<From>>& list, const char* what) {
  std::vector<Ref<To>> out;
  out.reserve(list.size());
  for (const Ref<From>& each : list) {
    if (!each) throw MissingObjectError(std::string("an element of ") + what + " is null");
    out.push_back(DataConverter::ConvertToZyq(each));
  }
  return out;
}

template <class R, class S>
Ref<R> WithBase(Ref<R> record, const Ref<S>& ret) {
  DataConverter::ConvertToZyq(Ref<Sdk::PelkBaseRet>(ret), Ref<ZyqBaseResult>(record));
  return record;
}

// The members that the two sides of a request share, each pair once for both directions:
// `visit(unified member, account SDK member)`.
template <class Z, class P, class Visit>
void EachFriendReqPair(Z& z, P& p, Visit visit) {
  visit(z.Type, p.Type);
  visit(z.User, p.User);
  visit(z.Title, p.Title);
  visit(z.Description, p.Desc);
  visit(z.ImagePath, p.ImagePath);
  visit(z.ThumbPath, p.ThumbPath);
  visit(z.MediaPath, p.MediaPath);
  visit(z.Link, p.Link);
  visit(z.ExtraJson, p.ExtraJson);
}

template <class Z, class P, class Visit>
void EachLocalNotificationPair(Z& z, P& p, Visit visit) {
  visit(z.Type, p.Type);
  visit(z.ActionType, p.ActionType);
  visit(z.IconType, p.IconType);
  visit(z.Lights, p.Lights);
  visit(z.Ring, p.Ring);
  visit(z.Vibrate, p.Vibrate);
  visit(z.StyleId, p.StyleId);
  visit(z.BuilderId, p.BuilderId);
  visit(z.Content, p.Content);
  visit(z.CustomContent, p.CustomContent);
  visit(z.PackageDownloadUrl, p.PackageDownloadUrl);
  visit(z.IconRes, p.IconRes);
  visit(z.Date, p.Date);
  visit(z.Hour, p.Hour);
  visit(z.Min, p.Min);
  visit(z.Title, p.Title);
  visit(z.RingRaw, p.RingRaw);
  visit(z.SmallIcon, p.SmallIcon);
}

constexpr auto kToPelk = [](const auto& z, auto& p) { p = z; };
constexpr auto kToZyq = [](auto& z, const auto& p) { z = p; };

// The unified record's one action parameter is the account SDK's member for the action type
// (1 activity, 2 package, 3 intent, 4 address); other types carry none.
Text Sdk::PelkLocalNotification::* ActionMember(int32_t actionType) {
  using N = Sdk::PelkLocalNotification;
  static constexpr Text N::* kMembers[] = {&N::Activity, &N::PackageName, &N::Intent, &N::Url};
  return actionType >= 1 && actionType <= 4 ? kMembers[actionType - 1] : nullptr;
}

}  // namespace

Ref<ZyqBaseResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkBaseRet> ret,
                                               Ref<ZyqBaseResult> baseResult) {
  if (!ret) return {};
  if (!baseResult) baseResult = New<ZyqBaseResult>();
  baseResult->MethodId =
      static_cast<int32_t>(ConvertToZyq(static_cast<Sdk::PelkMethodNameID>(ret->MethodNameId)));
  baseResult->ExtraJson = ret->ExtraJson;
  baseResult->RetCode = ret->RetCode;
  baseResult->RetMsg = ret->RetMsg;
  baseResult->ThirdCode = ret->ThirdCode;
  baseResult->ThirdMsg = ret->ThirdMsg;
  return baseResult;
}

Ref<ZyqBaseResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkBaseRet> ret) {
  return ConvertToZyq(std::move(ret), Ref<ZyqBaseResult>());
}

ZyqMethodID DataConverter::ConvertToZyq(Sdk::PelkMethodNameID id) {
  const auto number = static_cast<int32_t>(id);
  for (const IdRange& range : kIds) {
    if (number >= range.first && number <= range.last) {
      return static_cast<ZyqMethodID>(range.to + number - range.first);
    }
  }
  return ZyqMethodID::METHODID_UNDEFINE;
}

Ref<ZyqLoginResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkLoginRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqLoginResult>();
  out->OpenId = ret->OpenId;
  out->Token = ret->Token;
  out->TokenExpire = ret->TokenExpire;
  out->FirstLogin = ret->FirstLogin;
  out->RegChannelDis = ret->RegChannelDis;
  out->UserName = ret->UserName;
  out->Gender = ret->Gender;
  out->Birthdate = ret->Birthdate;
  out->PictureUrl = ret->PictureUrl;
  out->Pf = ret->Pf;
  out->PfKey = ret->PfKey;
  out->NeedRealNameAuth = ret->RealNameAuth;
  out->ChannelID = ret->ChannelId;
  out->Channel = ret->Channel;
  out->ChannelInfo = ret->ChannelInfo;
  out->ConfirmCode = ret->ConfirmCode;
  out->ConfirmCodeExpireTime = ret->ConfirmCodeExpireTime;
  out->BindList = ret->BindList;
  out->LegalDocumentsAcceptedVersion = "";
  out->DeleteAccountStatus = -1;
  out->TransferCode = "";
  out->TransferCodeExpire = -1;
  out->Email = "";
  out->DeleteAccountInfo = "";
  return WithBase(out, ret);
}

Ref<ZyqAccountResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkAccountRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqAccountResult>();
  out->ChannelID = ret->ChannelID;
  out->Channel = ret->Channel;
  out->SeqID = ret->SeqID;
  out->Username = ret->Username;
  out->Uid = ret->Uid;
  out->Token = ret->Token;
  out->Expiretime =
      ret->Expiretime && !ret->Expiretime->empty() ? Strings::Parse<int64_t>(*ret->Expiretime) : 0;
  out->IsRegister = ret->IsRegister;
  out->IsSetPassword = ret->IsSetPassword;
  out->IsReceiveEmail = ret->IsReceiveEmail;
  out->VerifyCodeExpireTime = ret->VerifyCodeExpireTime;
  out->CanBind = 0;
  out->LoginDays = -1;
  out->IsUserNameAvailable = 0;
  out->Profile = New<ZyqAccountProfile>();
  out->TosAcceptanceVersion = "";
  out->PpAcceptanceVersion = "";
  out->TosAcceptanceTime = 0;
  out->PpAcceptanceTime = 0;
  return WithBase(out, ret);
}

Ref<ZyqExtendResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkExtendRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqExtendResult>();
  out->Channel = ret->Channel;
  out->ExtendMethodName = ret->ExtendMethodName;
  return WithBase(out, ret);
}

Ref<ZyqFriendResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkFriendRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqFriendResult>();
  const auto& source = Required(ret->FriendInfoList, "the friend list");
  std::vector<Ref<ZyqPersonInfo>> list;
  list.reserve(source.size());
  for (const auto& person : source) {
    if (!person) throw MissingObjectError("an element of the friend list is null");
    auto each = New<ZyqPersonInfo>();
    each->Openid = person->Openid;
    each->UserName = person->UserName;
    each->Gender = person->Gender;
    each->PictureUrl = person->PictureUrl;
    each->Country = person->Country;
    each->Province = person->Province;
    each->City = person->City;
    each->Language = person->Language;
    each->ExtraJson = "{}";
    list.push_back(each);
  }
  out->FriendInfoList = std::move(list);
  return WithBase(out, ret);
}

Ref<Sdk::PelkFriendReqInfo> DataConverter::ConvertToPelk(Ref<ZyqFriendReqInfo> info) {
  if (!info) return {};
  auto out = New<Sdk::PelkFriendReqInfo>();
  EachFriendReqPair(std::as_const(*info), *out, kToPelk);
  return out;
}

Ref<ZyqFriendReqInfo> DataConverter::ConvertToZyq(Ref<Sdk::PelkFriendReqInfo> info) {
  if (!info) return {};
  auto out = New<ZyqFriendReqInfo>();
  EachFriendReqPair(*out, std::as_const(*info), kToZyq);
  return out;
}

Ref<ZyqNoticeRet> DataConverter::ConvertToZyq(Ref<Sdk::PelkNoticeRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqNoticeRet>();
  out->ReqID = ret->ReqID;
  out->NoticeInfoList =
      ConvertEach<ZyqNoticeInfo>(Required(ret->NoticeInfoList, "the notice list"), "notices");
  return WithBase(out, ret);
}

Ref<ZyqNoticeInfo> DataConverter::ConvertToZyq(Ref<Sdk::PelkNoticeInfo> notice) {
  if (!notice) return {};
  auto out = New<ZyqNoticeInfo>();
  out->NoticeId = notice->NoticeId;
  out->NoticeType = notice->NoticeType;
  out->NoticeGroup = notice->NoticeGroup;
  out->AppId = "";
  out->AppNoticeId = "";
  out->Status = 0;
  out->BeginTime = notice->BeginTime;
  out->EndTime = notice->EndTime;
  out->UpdateTime = notice->UpdateTime;
  out->AreaList = "";
  out->Order = notice->Order;
  out->ContentType = notice->ContentType;
  out->Language = notice->Language;
  out->TextInfo = ConvertToZyq(notice->TextInfo);
  out->WebUrl = notice->WebUrl;
  out->ExtraJson = notice->ExtraJson;
  out->PicUrlList = ConvertEach<ZyqNoticePictureInfo>(
      Required(notice->PicUrlList, "the notice's pictures"), "the notice's pictures");
  out->ContentList = std::vector<Ref<ZyqNoticeTextInfo>>();
  return out;
}

Ref<ZyqNoticePictureInfo> DataConverter::ConvertToZyq(Ref<Sdk::PelkNoticePictureInfo> picture) {
  if (!picture) return {};
  auto out = New<ZyqNoticePictureInfo>();
  out->NoticePicUrl = picture->NoticePicUrl;
  out->NoticePicHashcode = picture->NoticePicHashcode;
  out->NoticePicTitle = picture->NoticePicTitle;
  out->NoticePicSize = picture->NoticePicSize;
  out->ScreenDir = picture->ScreenDir;
  out->NoticePicRedirectUrl = "";
  out->ExtraData = "";
  return out;
}

Ref<ZyqNoticeTextInfo> DataConverter::ConvertToZyq(Ref<Sdk::PelkNoticeTextInfo> text) {
  if (!text) return {};
  auto out = New<ZyqNoticeTextInfo>();
  out->ContentId = 0;
  out->AppContentId = "";
  out->NoticeTitle = text->NoticeTitle;
  out->NoticeContent = text->NoticeContent;
  out->NoticeRedirectUrl = text->NoticeRedirectUrl;
  out->Language = "";
  out->UpdateTime = 0;
  out->ExtraData = "";
  out->PictureList = std::vector<Ref<ZyqNoticePictureInfo>>();
  return out;
}

Ref<ZyqPushResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkPushRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqPushResult>();
  out->Type = ret->Type;
  out->Notification = ret->Notification;
  return WithBase(out, ret);
}

Ref<Sdk::PelkLocalNotification> DataConverter::ConvertToPelk(
    Ref<ZyqLocalNotification> notification) {
  if (!notification) throw ArgumentError("localNotification cannot be null");
  auto out = New<Sdk::PelkLocalNotification>();
  EachLocalNotificationPair(std::as_const(*notification), *out, kToPelk);
  out->Activity = out->PackageName = out->Intent = out->Url = "";
  if (auto member = ActionMember(notification->ActionType)) {
    (*out).*member = notification->ActionParameter;
  }
  return out;
}

Ref<ZyqLocalNotification> DataConverter::ConvertToZyq(
    Ref<Sdk::PelkLocalNotification> notification) {
  if (!notification) throw ArgumentError("localNotification cannot be null");
  auto out = New<ZyqLocalNotification>();
  EachLocalNotificationPair(*out, std::as_const(*notification), kToZyq);
  if (auto member = ActionMember(notification->ActionType)) {
    out->ActionParameter = (*notification).*member;
  }
  return out;
}

Ref<ZyqToolsResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkToolsRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqToolsResult>();
  out->Link = ret->Link;
  out->Url = "";
  return WithBase(out, ret);
}

Ref<ZyqToolsFreeFlowInfo> DataConverter::ConvertToZyq(Ref<Sdk::PelkToolsFreeFlowInfo> info) {
  if (!info) return {};
  auto out = New<ZyqToolsFreeFlowInfo>();
  out->IPAll = info->IPAll;
  out->IPConnect = info->IPConnect;
  out->ISFree = info->ISFree;
  out->CCType = info->CCType;
  return out;
}

Ref<ZyqToolsFreeFlowResult> DataConverter::ConvertToZyq(Ref<Sdk::PelkToolsFreeFlowRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqToolsFreeFlowResult>();
  out->FreeFlowInfo = ConvertToZyq(ret->FreeFlowInfo);
  return WithBase(out, ret);
}

Ref<ZyqWebViewRet> DataConverter::ConvertToZyq(Ref<Sdk::PelkWebViewRet> ret) {
  if (!ret) return {};
  auto out = New<ZyqWebViewRet>();
  out->MsgType = ret->MsgType;
  out->MsgJsonData = ret->MsgJsonData;
  out->EmbedProgress = ret->EmbedProgress;
  out->EmbedUrl = ret->EmbedUrl;
  return WithBase(out, ret);
}

Sdk::PelkCrashLevel DataConverter::getLevel(int32_t level) {
  if (level >= 1 && level <= 5) return static_cast<Sdk::PelkCrashLevel>(level);
  return Sdk::PelkCrashLevel::VorelLogLevelSilent;
}

Sdk::PelkWebViewOrientation DataConverter::ConvertToPelk(int32_t type) {
  if (type == 3) return Sdk::PelkWebViewOrientation::Portrait;
  if (type == 2) return Sdk::PelkWebViewOrientation::Landscape;
  return Sdk::PelkWebViewOrientation::Auto;
}

}  // namespace Zyq::Pelk
