/*
 * Keeps two caches keyed by player id, one of name records and one of portrait sprites, and fills
 * them on demand over HTTP. getNickNameList gathers the ids without a name into one request, and
 * onGetNickBack merges the answer into the map before the stored callback sees it. GetHead looks
 * in the sprite cache first and otherwise downloads from the address that getUserPortraitUrlBy
 * computes. The request closures hold a Ref to the manager, so it outlives a pending answer.
 */
#include "game/player/player_head_and_name_manager.h"

#include <algorithm>
#include <cstdint>

#include "base/deployment.h"
#include "base/error.h"
#include "base/json.h"
#include "base/strings.h"
#include "core/facade/farm_application.h"
#include "core/net/http_driver.h"
#include "core/services/json_data_expand.h"

namespace {

const Deployment::Setting<std::string> kCgiHost("hosts.cgi");
// Exactly four hosts are required because getUserPortraitUrlBy picks one with `number & 3`, an
// index from 0 to 3.
const Deployment::Setting<std::vector<std::string>> kAvatarHosts(
    "hosts.avatars", [](const std::vector<std::string>& hosts) { return hosts.size() == 4; });

constexpr const char* kNickNamePath = "/cgi-bin/query?act=2010029";
constexpr int kNickNameTimeOut = 20;
constexpr int kPortraitTimeOut = 10;

std::uint32_t PlayerNumber(const std::string& uin) {
  // Whatever way the parse fails, callers see one ArgumentError that quotes the id.
  try {
    return Strings::Parse<std::uint32_t>(uin);
  } catch (const std::exception&) {
    throw ArgumentError("the player id \"" + uin + "\" is no unsigned 32-bit number");
  }
}

}  // namespace

std::string PlayerHeadAndNameManager::GetPlayerName(const std::string& uin) {
  HOTFIX(GetPlayerName, uin);
  const auto found = _headNameMap.find(uin);
  return found == _headNameMap.end() ? "" : found->second->name;
}

void PlayerHeadAndNameManager::SetPlayerName(const std::string& uin, const std::string& nick) {
  HOTFIX(SetPlayerName, uin, nick);
  // Indexing inserts a null Ref for a new id. It must be filled at once, since the getters
  // dereference the records they find without a null test.
  Ref<PlayerHeadAndNameInfo>& info = _headNameMap[uin];
  if (!info) {
    info = New<PlayerHeadAndNameInfo>();
    info->uin = uin;
  }
  info->name = nick;
}

std::string PlayerHeadAndNameManager::getPlayerHeadUrl(const std::string& uin) {
  HOTFIX(getPlayerHeadUrl, uin);
  const auto found = _headNameMap.find(uin);
  return found == _headNameMap.end() ? "" : found->second->headUrl;
}

void PlayerHeadAndNameManager::getNickNameList(const std::vector<std::string>& uinsList,
                                               const NickNameCallBack& callBack) {
  HOTFIX(getNickNameList, uinsList, callBack);
  tempArr.clear();
  tempSArr = "";
  // Stored before the cache check, so the immediate answer and the server's answer go through the
  // same callback.
  _callBack = callBack;
  for (const std::string& uin : uinsList) {
    const auto cached = _headNameMap.find(uin);
    // A record with an empty name counts as unknown and is asked for again.
    if (cached != _headNameMap.end() && !cached->second->name.empty()) continue;
    if (std::find(tempArr.begin(), tempArr.end(), uin) != tempArr.end()) continue;
    tempArr.push_back(uin);
  }
  // Ids 5 and 9 become "5,9"; the comma is left out while the text is still empty.
  for (const std::string& uin : tempArr) tempSArr += (tempSArr.empty() ? "" : ",") + uin;
  if (tempArr.empty()) {
    if (_callBack) _callBack(_headNameMap);
    return;
  }
  const Ref<PlayerHeadAndNameManager> self = RefTo(this);
  FarmApplication::One()->RequestServer(
      *kCgiHost + kNickNamePath, [self](const Json& data) { self->onGetNickBack(data); },
      HttpDriver::FormData{{"uinlist", tempSArr}}, [self] { self->RequestError(); },
      kNickNameTimeOut);
}

void PlayerHeadAndNameManager::onGetNickBack(const Json& data) {
  HOTFIX(onGetNickBack, data);
  // On a refused answer the player sees a message and the stored callback is not run.
  if (data.is_null() || JsonDataExpand::JsonDataTransformString(data, "ecode") != "0") {
    FarmApplication::One()->ShowBubbleMessage("获取名字失败！", 0);
    return;
  }
  const auto names = data.find("name");
  if (names == data.end() || !names->is_array()) {
    throw MissingKeyError("the nickname answer has no list \"name\"");
  }
  // Entries are merged one at a time, so a bad entry throws with the earlier names already cached
  // and the callback not run.
  for (const Json& entry : *names) {
    if (!entry.is_object() || !entry.contains("uin")) {
      throw MissingKeyError("a nickname entry has no \"uin\"");
    }
    const std::string uin = JsonDataExpand::JsonDataTransformString(entry, "uin");
    const std::string nick = JsonDataExpand::JsonDataTransformString(entry, "nick");
    const auto cached = _headNameMap.find(uin);
    if (cached != _headNameMap.end()) {
      // Only the name changes; a record made by SetPlayerName keeps its empty portrait address.
      cached->second->name = nick;
      continue;
    }
    const Ref<PlayerHeadAndNameInfo> info = New<PlayerHeadAndNameInfo>();
    info->uin = uin;
    info->name = nick;
    // The address is computed before the record enters the map, so an id that is no number throws
    // without leaving an entry behind.
    info->headUrl = getUserPortraitUrlBy(uin);
    _headNameMap[uin] = info;
  }
  if (_callBack) _callBack(_headNameMap);
}

void PlayerHeadAndNameManager::RequestError() {
  HOTFIX(RequestError);
  FarmApplication::One()->ShowBubbleMessage("获取名字失败！", 0);
  FarmApplication::One()->UnShowLoading();
}

std::string PlayerHeadAndNameManager::getUserPortraitUrlBy(const std::string& uin) {
  HOTFIX(getUserPortraitUrlBy, uin);
  const std::uint32_t number = PlayerNumber(uin);
  const std::string id = std::to_string(number);
  // The low two bits choose the host: 10001 & 3 is 1, so that id uses the second host and the path
  // /orvale/10001/10001/100.
  return (*kAvatarHosts)[number & 3] + "/orvale/" + id + "/" + id + "/100";
}

void PlayerHeadAndNameManager::GetHead(const std::string& uin,
                                       const SpriteCallBack& successResponse,
                                       const Action& errorResponse) {
  HOTFIX(GetHead, uin, successResponse, errorResponse);
  // On a cache hit the callback runs before GetHead returns, so callers must be ready for it at
  // once.
  if (const Ref<Engine::Sprite> cached = GetSprite(uin)) {
    if (successResponse) successResponse(cached);
    return;
  }
  const Ref<PlayerHeadAndNameManager> self = RefTo(this);
  HttpDriver::One()->GetNetWorkTextureRequest(
      getUserPortraitUrlBy(uin),
      [self, uin, successResponse](const Ref<Engine::Sprite>& sprite) {
        // Cached before the callback runs, so the callback can already get the portrait through
        // GetSprite.
        self->AddSprite(uin, sprite);
        if (successResponse) successResponse(sprite);
      },
      [self, errorResponse] {
        // The caller's own handler runs first, then the shared message and the hiding of the
        // loading display.
        if (errorResponse) errorResponse();
        self->RequestHeadError();
      },
      kPortraitTimeOut, false);
}

Ref<Engine::Sprite> PlayerHeadAndNameManager::GetSprite(const std::string& uin) {
  HOTFIX(GetSprite, uin);
  const auto found = HeadSpriteDic.find(uin);
  return found == HeadSpriteDic.end() ? nullptr : found->second;
}

void PlayerHeadAndNameManager::AddSprite(const std::string& uin,
                                         const Ref<Engine::Sprite>& sprite) {
  HOTFIX(AddSprite, uin, sprite);
  // A later portrait for the same id replaces the earlier one.
  HeadSpriteDic[uin] = sprite;
}

void PlayerHeadAndNameManager::RequestHeadError() {
  HOTFIX(RequestHeadError);
  FarmApplication::One()->ShowBubbleMessage("获取头像失败！", 0);
  FarmApplication::One()->UnShowLoading();
}
