#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"
#include "sdk/account/pelk_results.h"
#include "sdk/account/pelk_social_records.h"

/// The game's shares on the messaging channel: texts, links, pictures, the mini program and music,
/// to the player's choice of friends (`Share...Orvale`) or as a message. Logs each share's result.
/// A scene singleton made on first use; main thread.
class HOTFIXABLE KavoFarmPelkShareManager
    : public RuvuZuve::MonoSingleton<KavoFarmPelkShareManager> {
 public:
  KavoFarmPelkShareManager() = default;

  void OnCreate() override;
  void OnDestroy() override;

  void ShareTextOrvale(const std::string& desc);
  void ShareUrlOrvale(const std::string& url);
  void ShareTextureOrvale(const std::string& img);
  /// Sent with no user: a link message goes to whoever the player picks.
  void ShareUrl(const std::string& title, const std::string& url, const std::string& img,
                const std::string& user);
  void ShareTexture(const std::string& img, const std::string& user);
  void ShareMini(const std::string& title, const std::string& desc, const std::string& imgUrl,
                 const std::string& url);
  void ShareMusic(const std::string& title, const std::string& desc, const std::string& imgUrl,
                  const std::string& musicUrl, const std::string& url);

  void OnFriendRetEvent(Ref<Nimbra::Pelk::PelkBaseRet> record);

 private:
  HOST_ONLY Callback<void(Ref<Nimbra::Pelk::PelkBaseRet>)> friendHandler;
};
