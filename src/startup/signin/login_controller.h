#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "reflect/hotfix.h"
#include "sdk/account/pelk_results.h"

/// The start screen's sign-in step, a component on the start-screen object. It tries the account
/// SDK's automatic sign-in first; when that fails it shows the login group, whose button opens the
/// privacy consent while none is saved and then signs in on the messaging channel. A sign-in is
/// confirmed by the game server's account check, after which the player answers the friend-list
/// and ranking consent once, and the start screen's success callback runs. Every failure returns
/// to the login group. Main thread.
class HOTFIXABLE LoginController : public Engine::Component {
 public:
  LoginController() = default;

  void OnCreate() override;

  void InitUI();
  void InitBtn();
  void BindCallback(const Action& successCallBack, const Action& failedCallBack);
  void CheckLogin();
  void AutoKavoLogin();
  void KavoLoginBtnClickCallBack();
  void LoadLoginPolicyView();
  /// Every login result that the login manager passes on.
  void LoginListener(Ref<Nimbra::Pelk::PelkLoginRet> ret);
  void CheckUinRequest();
  void ShowFriendAndRankLimitView(const Action& callBack);
  /// The failure callback first, then the login group.
  void ShowUI();
  void UnShowUI();
  void ShowErrorMessage();

  inline static const std::string AccountCheckPath = "/cgi-bin/cgi_ios_checklogin?platform=13";

  /// "UICanvas/LoginGroup" below the start-screen object.
  Ref<Engine::SceneObject> _loginGroup;
  Action _successCallBack;
  Action _failedCallBack;

 private:
  void OnAccountChecked(const Json& answer);
  void AccountCheckFailed();
  /// Loads the consent panel and shows one of its pages, with `callBack` for its completion.
  void OpenPolicyView(const Action& callBack, bool friendAndRank);
};
