/*
 * Builds share requests for the account SDK and logs the answers. Each share method takes a fresh
 * request of a fixed type, fills in the fields for that kind of content and sends it on one
 * channel: the three `Orvale` methods through `Share`, the others through `SendMessage`. Answers
 * come through `FriendRetEvent`, to which the manager is subscribed from `OnCreate` to
 * `OnDestroy`. They end in the log, so a caller learns nothing of the outcome.
 */
#include "startup/account/kavo_farm_pelk_share_manager.h"

#include "base/deployment.h"
#include "base/json.h"
#include "core/services/farm_debugger.h"
#include "engine/log.h"
#include "sdk/account/pelk_log.h"
#include "sdk/account/pelk_social.h"

using Nimbra::Pelk::PelkBaseRet;
using Nimbra::Pelk::PelkFriend;
using Nimbra::Pelk::PelkFriendReqInfo;

namespace {

// The check accepts exactly nine decimal digits: "123456789" passes, while "12345678" fails by its
// length and "12345678a" by its letter.
const Deployment::Setting<std::string> kMiniAppId("share.miniAppId", [](const std::string& id) {
  return id.size() == 9 && id.find_first_not_of("0123456789") == std::string::npos;
});
const Deployment::Setting<std::string> kMiniWebpageUrl("share.miniWebpageUrl");

const std::string kChannel = "Kavo";

// Sets the type alone; the caller fills the fields that go with it, and those left out keep the
// defaults of a new request.
Ref<PelkFriendReqInfo> Request(int32_t type) {
  Ref<PelkFriendReqInfo> info = New<PelkFriendReqInfo>();
  info->Type = type;
  return info;
}

std::string MiniProgramJson() {
  // Both settings are read here, each time a mini-program share is built, rather than once at
  // load. The page path is the same for every share.
  return WriteJson(Json{{"mini_appid", *kMiniAppId},
                        {"mini_path", "pages/index/index"},
                        {"mini_webpage_url", *kMiniWebpageUrl},
                        {"mini_program_type", 3}});
}

std::string FriendMethodName(int32_t methodId) {
  switch (methodId) {
    case 211:
      return "Share";
    case 212:
      return "SendMessage";
    case 214:
      return "AddFriend";
    default:
      return "";
  }
}

}  // namespace

void KavoFarmPelkShareManager::OnCreate() {
  HOTFIX(OnCreate);
  const Ref<KavoFarmPelkShareManager> self = RefTo(this);
  // The handler holds the manager, and is kept in a field because `OnDestroy` must pass the same
  // one to `Remove`.
  friendHandler = [self](Ref<PelkBaseRet> record) { self->OnFriendRetEvent(record); };
  PelkFriend::FriendRetEvent.Add(friendHandler);
}

void KavoFarmPelkShareManager::OnDestroy() {
  HOTFIX(OnDestroy);
  // Must precede the reset below, which would otherwise leave nothing to identify the subscription
  // by.
  PelkFriend::FriendRetEvent.Remove(friendHandler);
  friendHandler = nullptr;
}

void KavoFarmPelkShareManager::ShareTextOrvale(const std::string& desc) {
  HOTFIX(ShareTextOrvale, desc);
  Engine::Log::Info("ShareText");
  const Ref<PelkFriendReqInfo> info = Request(10000);
  info->Desc = desc;
  PelkFriend::Share(info, kChannel);
}

void KavoFarmPelkShareManager::ShareUrlOrvale(const std::string& url) {
  HOTFIX(ShareUrlOrvale, url);
  const Ref<PelkFriendReqInfo> info = Request(10001);
  info->Link = url;
  PelkFriend::Share(info, kChannel);
}

void KavoFarmPelkShareManager::ShareTextureOrvale(const std::string& img) {
  HOTFIX(ShareTextureOrvale, img);
  const Ref<PelkFriendReqInfo> info = Request(10002);
  info->ImagePath = img;
  PelkFriend::Share(info, kChannel);
}

void KavoFarmPelkShareManager::ShareUrl(const std::string& title, const std::string& url,
                                        const std::string& img, const std::string& user) {
  HOTFIX(ShareUrl, title, url, img, user);
  const Ref<PelkFriendReqInfo> info = Request(10001);
  info->Title = title;
  info->Link = url;
  // For a link the picture is a thumbnail, so it goes into `ThumbPath`; the picture shares put
  // theirs into `ImagePath`, as the content itself.
  info->ThumbPath = img;
  info->ExtraJson = R"({"isFriendInGame":false,"game_data":"游戏自定义数据"})";
  PelkFriend::SendMessage(info, kChannel);
}

void KavoFarmPelkShareManager::ShareTexture(const std::string& img, const std::string& user) {
  HOTFIX(ShareTexture, img, user);
  const Ref<PelkFriendReqInfo> info = Request(10002);
  // Names the receiver in the request, which `ShareTextureOrvale` does not do for the same type
  // 10002.
  info->User = user;
  info->ExtraJson = R"({"isFriendInGame":false})";
  info->ImagePath = img;
  PelkFriend::SendMessage(info, kChannel);
}

void KavoFarmPelkShareManager::ShareMini(const std::string& title, const std::string& desc,
                                         const std::string& imgUrl, const std::string& url) {
  HOTFIX(ShareMini, title, desc, imgUrl, url);
  Engine::Log::Info("ShareMini");
  const Ref<PelkFriendReqInfo> info = Request(10006);
  info->Title = title;
  info->Desc = desc;
  info->ThumbPath = imgUrl;
  // The caller's address travels in `Link`, apart from the configured page address inside
  // `ExtraJson`.
  info->Link = url;
  info->ExtraJson = MiniProgramJson();
  PelkFriend::SendMessage(info, kChannel);
}

void KavoFarmPelkShareManager::ShareMusic(const std::string& title, const std::string& desc,
                                          const std::string& imgUrl, const std::string& musicUrl,
                                          const std::string& url) {
  HOTFIX(ShareMusic, title, desc, imgUrl, musicUrl, url);
  const Ref<PelkFriendReqInfo> info = Request(10004);
  info->Title = title;
  info->Desc = desc;
  // Three addresses with separate places: the picture in `ImagePath`, the sound in `MediaPath` and
  // the page in `Link`. Swapping two would still compile, as they are all strings.
  info->ImagePath = imgUrl;
  info->MediaPath = musicUrl;
  info->Link = url;
  PelkFriend::SendMessage(info, kChannel);
}

void KavoFarmPelkShareManager::OnFriendRetEvent(Ref<PelkBaseRet> record) {
  HOTFIX(OnFriendRetEvent, record);
  // The record is masked before it is logged, as in the login manager. An id that
  // `FriendMethodName` does not list leaves the part before the colon empty.
  FarmDebugger::Log(FriendMethodName(record->MethodNameId) + " : " +
                    Nimbra::Pelk::PelkLog::Mask(record->ToString()));
}
