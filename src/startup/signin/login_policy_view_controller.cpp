/*
 * Switches between the consent pages and turns their buttons into saved answers. On reset the
 * pages are listed first and the buttons bound second, because Bind finds a button through that
 * list. The privacy flow ends when the player agrees; the other flow goes from the friend-list
 * page to the ranking page and ends with either answer there. Both endings save the consent, run
 * the callback and then close the panel.
 */
#include "startup/signin/login_policy_view_controller.h"

#include "core/assets/persistent_assets_manager.h"
#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "startup/account/kavo_farm_pelk_manager.h"

void LoginPolicyViewController::BindCallback(const Action& callBack) {
  HOTFIX(BindCallback, callBack);
  _callBack = callBack;
}

void LoginPolicyViewController::ShowPolicyView() {
  HOTFIX(ShowPolicyView);
  ShowView("PolicyView");
}

void LoginPolicyViewController::ShowFriendAndRankLimitView() {
  HOTFIX(ShowFriendAndRankLimitView);
  ShowView("FriendListLimitView");
}

void LoginPolicyViewController::ShowView(const std::string& viewName) {
  HOTFIX(ShowView, viewName);
  // One pass shows the named page and hides the others; a name that matches no page hides them
  // all.
  for (const Ref<Engine::SceneObject>& view : viewList) {
    if (view) view->SetActive(view->Name() == viewName);
  }
}

Ref<Engine::SceneObject> LoginPolicyViewController::GetView(const std::string& viewName) {
  HOTFIX(GetView, viewName);
  for (const Ref<Engine::SceneObject>& view : viewList) {
    if (view && view->Name() == viewName) return view;
  }
  return nullptr;
}

void LoginPolicyViewController::InitView() {
  HOTFIX(InitView);
  // Cleared first, so that a repeated reset does not list the pages twice.
  viewList.clear();
  // Without a background the list stays empty, and during reset the first Bind in InitBtn then
  // throws.
  if (!PopBG) return;
  for (const Ref<Engine::SceneObject>& child : PopBG->Owner()->Children())
    viewList.push_back(child);
}

void LoginPolicyViewController::InitBtn() {
  HOTFIX(InitBtn);
  const Ref<LoginPolicyViewController> self = RefTo(this);
  // The privacy page has two sets of links, told apart by suffix: "btnProtocol" with "_1" gives
  // "btnProtocol_1". The "disagree" page has one set without a suffix.
  BindPageLinks("PolicyView", "_1");
  BindPageLinks("PolicyView", "_2");
  Bind("PolicyView", "DisagreeBtn", [self] { self->ShowView("DisagreePolicyView"); });
  Bind("PolicyView", "AgreeBtn", [self] {
    self->OnCompleteCallBack();
    self->Close();
  });

  BindPageLinks("DisagreePolicyView", "");
  Bind("DisagreePolicyView", "NoBtn", [] { FarmApplication::One()->QuitGame(); });
  Bind("DisagreePolicyView", "BackBtn", [self] { self->ShowView("PolicyView"); });

  Bind("FriendListLimitView", "DisagreeBtn", [self] {
    // Refusing saves "0" and still leads to the ranking page, as agreeing does with "1".
    self->Answer("friendLimit", "0");
    self->ShowView("RankListLimitView");
  });
  Bind("FriendListLimitView", "AgreeBtn", [self] {
    self->Answer("friendLimit", "1");
    self->ShowView("RankListLimitView");
  });
  const auto rankAnswer = [self](const std::string& answer) {
    return [self, answer] {
      self->Answer("rankLimit", answer);
      self->OnCompleteCallBack();
      self->Close();
    };
  };
  Bind("RankListLimitView", "DisagreeBtn", rankAnswer("0"));
  Bind("RankListLimitView", "AgreeBtn", rankAnswer("1"));
}

void LoginPolicyViewController::OnCompleteCallBack() {
  HOTFIX(OnCompleteCallBack);
  // Saved before the callback runs: in the privacy flow the callback is the login button's
  // handler, which would open this panel again if it found the value empty.
  PersistentAssetsManager::One()->SetAppData("PolicyLimit", "1");
  KavoFarmPelkManager::One()->SetCouldCollectSensitiveInfo();
  if (_callBack) _callBack();
}

void LoginPolicyViewController::OpenPage(const std::string& url) {
  HOTFIX_STATIC(LoginPolicyViewController, OpenPage, url);
  // Screen type 1 follows the device's orientation; no close callback, the address encoded.
  FarmApplication::One()->WindowOpen(url, nullptr, 1, false, true, "", false);
}

void LoginPolicyViewController::reset() {
  HOTFIX(reset);
  UIBaseController::reset();
  InitView();
  InitBtn();
}

void LoginPolicyViewController::Close() {
  HOTFIX(Close);
  UIBaseController::Close();
}

void LoginPolicyViewController::Bind(const std::string& viewName, const std::string& buttonName,
                                     const Action& onClick) {
  HOTFIX(Bind, viewName, buttonName, onClick);
  const Ref<Engine::SceneObject> view = GetView(viewName);
  const Ref<Engine::SceneObject> button = view ? view->FindChild(buttonName) : nullptr;
  if (!button) {
    throw MissingObjectError("the consent panel has no button " + viewName + "/" + buttonName);
  }
  // The page links open a page; only the answers get the press animation.
  const bool isLink = buttonName.starts_with("btn");
  // "btnPolicy_1" counts as a link and gets no press animation; "AgreeBtn" does not start with
  // "btn" and gets one.
  _app->AddBtnListener(button->GetTransform(), onClick, !isLink, nullptr, 1);
}

void LoginPolicyViewController::BindPageLinks(const std::string& viewName,
                                              const std::string& suffix) {
  HOTFIX(BindPageLinks, viewName, suffix);
  // The address is fetched inside the handler, so it is read at each press and not when the button
  // is bound.
  Bind(viewName, "btnProtocol" + suffix, [] { OpenPage(Consts::get_ProtocolUrl()); });
  Bind(viewName, "btnPolicy" + suffix, [] { OpenPage(Consts::get_PolicyUrl()); });
  Bind(viewName, "btnChildPolicy" + suffix, [] { OpenPage(Consts::get_ChildPolicyUrl()); });
  Bind(viewName, "btnThirdShare" + suffix, [] { OpenPage(Consts::get_ThirdShareUrl()); });
}

void LoginPolicyViewController::Answer(const std::string& key, const std::string& answer) {
  HOTFIX(Answer, key, answer);
  PersistentAssetsManager::One()->SetAppData(key, answer);
}
