#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/json_fwd.h"
#include "core/services/mono_singleton.h"
#include "engine/render/sprite.h"
#include "game/player/player_head_and_name_info.h"
#include "reflect/hotfix.h"

/// The cache of other players' nicknames and portraits for the Lua game. A query asks the game
/// server only for the ids it does not know yet, all in one request, and hands the whole cache to
/// the one pending callback, so a later query takes over the answer of an earlier one. Portraits
/// come from the numbered avatar hosts and stay in memory. Both caches only grow; the manager
/// lives for the run. Main thread only.
class HOTFIXABLE PlayerHeadAndNameManager
    : public RuvuZuve::MonoSingleton<PlayerHeadAndNameManager> {
 public:
  using HeadNameMap = std::map<std::string, Ref<PlayerHeadAndNameInfo>>;
  using NickNameCallBack = Callback<void(const HeadNameMap&)>;
  using SpriteCallBack = Callback<void(const Ref<Engine::Sprite>&)>;

  PlayerHeadAndNameManager() = default;

  /// "" for an id that is not cached.
  std::string GetPlayerName(const std::string& uin);
  /// Names a cached id, or caches a new record without a portrait address.
  void SetPlayerName(const std::string& uin, const std::string& nick);
  /// "" for an id that is not cached.
  std::string getPlayerHeadUrl(const std::string& uin);

  /// Asks the server for the ids of `uinsList` that have no name yet; the callback (none is
  /// allowed) gets the whole cache, at once when nothing is missing.
  void getNickNameList(const std::vector<std::string>& uinsList, const NickNameCallBack& callBack);
  /// The answer {"ecode", "name": [{"uin", "nick"}, ...]}; an answer without "name" or an entry
  /// without "uin" throws.
  void onGetNickBack(const Json& data);
  void RequestError();

  /// The portrait address of an id; an `ArgumentError` when it is no unsigned 32-bit number.
  std::string getUserPortraitUrlBy(const std::string& uin);
  /// The portrait of an id: from memory when it was downloaded before, else from its avatar host.
  void GetHead(const std::string& uin, const SpriteCallBack& successResponse,
               const Action& errorResponse);
  /// The cached portrait, or none.
  Ref<Engine::Sprite> GetSprite(const std::string& uin);
  void AddSprite(const std::string& uin, const Ref<Engine::Sprite>& sprite);
  void RequestHeadError();

  HeadNameMap _headNameMap;
  std::vector<std::string> tempArr;
  std::string tempSArr;
  NickNameCallBack _callBack;
  std::map<std::string, Ref<Engine::Sprite>> HeadSpriteDic;
};
