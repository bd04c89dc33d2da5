/*
 * Takes the player from the automatic sign-in to the start screen's success callback. CheckLogin
 * registers the result listener and tries the automatic sign-in; the login button starts a manual
 * one, whose result reaches the same listener. A good result is saved, confirmed by the game
 * server and followed by the friend-list and ranking consent. BindCallback belongs before
 * CheckLogin, since a failure may call back at once, and CheckLogin before any button press, since
 * the listener is added there.
 */
#include "startup/signin/login_controller.h"

#include "base/deployment.h"
#include "base/json.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/resources_manager.h"
#include "core/facade/consts.h"
#include "core/facade/farm_application.h"
#include "core/net/cookie_manager.h"
#include "core/services/farm_debugger.h"
#include "core/services/json_data_expand.h"
#include "engine/assets/template.h"
#include "game/ui/prefabs_manager.h"
#include "startup/account/kavo_farm_pelk_login_manager.h"
#include "startup/account/kavo_farm_pelk_manager.h"
#include "startup/account/kavo_farm_pelk_vorel_manager.h"
#include "startup/login/login_loading_controller.h"
#include "startup/signin/login_policy_view_controller.h"

using Nimbra::Pelk::PelkLoginRet;

namespace {

const Deployment::Setting<std::string> kGameServer("hosts.web");

constexpr int kAccountCheckTimeOut = 20;

PersistentAssetsManager& Settings() { return *PersistentAssetsManager::One(); }

}  // namespace

void LoginController::OnCreate() {
  HOTFIX(OnCreate);
  InitUI();
}

void LoginController::InitUI() {
  HOTFIX(InitUI);
  _loginGroup = Owner()->FindChild("UICanvas/LoginGroup");
  if (!_loginGroup) throw MissingObjectError("the start screen has no UICanvas/LoginGroup");
  InitBtn();
  // Hidden until a failure calls ShowUI, so a player whose automatic sign-in succeeds is not shown
  // the button.
  UnShowUI();
}

void LoginController::InitBtn() {
  HOTFIX(InitBtn);
  const Ref<FarmApplication> app = FarmApplication::One();
  const auto button = [this](const std::string& path) {
    const Ref<Engine::SceneObject> found = _loginGroup->FindChild(path);
    // A missing button stops the creation with its path in the error, rather than leaving a dead
    // button to be noticed later.
    if (!found) throw MissingObjectError("the login group has no " + path);
    return found->GetTransform();
  };
  const Ref<LoginController> self = RefTo(this);
  app->AddBtnListener(
      button("LoginBtn"), [self] { self->KavoLoginBtnClickCallBack(); }, true, nullptr, 1);
  // The legal pages are read at the time of the press, so a hotfix of the addresses holds.
  const std::pair<const char*, std::string (*)()> links[] = {
      {"Policy/btnProtocol", &Consts::get_ProtocolUrl},
      {"Policy/btnPolicy", &Consts::get_PolicyUrl},
      {"Policy/btnChildPolicy", &Consts::get_ChildPolicyUrl},
      {"Policy/btnThirdShare", &Consts::get_ThirdShareUrl},
  };
  for (const auto& link : links) {
    app->AddBtnListener(
        button(link.first),
        [address = link.second] { LoginPolicyViewController::OpenPage(address()); }, false, nullptr,
        1);
  }
}

void LoginController::BindCallback(const Action& successCallBack, const Action& failedCallBack) {
  HOTFIX(BindCallback, successCallBack, failedCallBack);
  _successCallBack = successCallBack;
  _failedCallBack = failedCallBack;
}

void LoginController::CheckLogin() {
  HOTFIX(CheckLogin);
  AutoKavoLogin();
}

void LoginController::AutoKavoLogin() {
  HOTFIX(AutoKavoLogin);
  const Ref<LoginController> self = RefTo(this);
  const Ref<KavoFarmPelkLoginManager> login = KavoFarmPelkManager::One()->LoginManager();
  // Added before AutoLogin, so that a result delivered during that call still finds the listener.
  login->AddListener([self](Ref<PelkLoginRet> ret) {
    // A result that comes after the start screen has gone has nobody to sign in.
    if (self) self->LoginListener(ret);
  });
  login->AutoLogin();
}

void LoginController::KavoLoginBtnClickCallBack() {
  HOTFIX(KavoLoginBtnClickCallBack);
  // An empty "PolicyLimit" means that no consent is saved. Agreeing stores "1" and then calls this
  // method again through the panel's callback, so the second pass skips the panel and goes on to
  // Login.
  if (Settings().GetAppData("PolicyLimit").empty()) {
    LoadLoginPolicyView();
    return;
  }
  FarmDebugger::Log("LoginController KavoLoginBtnClickCallBack");
  KavoFarmPelkManager::One()->LoginManager()->Login();
}

void LoginController::LoadLoginPolicyView() {
  HOTFIX(LoadLoginPolicyView);
  const Ref<LoginController> self = RefTo(this);
  OpenPolicyView(
      [self] {
        if (self) self->KavoLoginBtnClickCallBack();
      },
      false);
}

void LoginController::LoginListener(Ref<PelkLoginRet> ret) {
  HOTFIX(LoginListener, ret);
  if (!ret) return;
  if (ret->RetCode != 0) {
    FarmDebugger::Log("登录错误码 : " + std::to_string(ret->RetCode));
    ShowUI();
    return;
  }
  const std::string openid = ret->OpenId.value_or("");
  const std::string token = ret->Token.value_or("");
  const Ref<CookieManager> cookies = CookieManager::One();
  // Both values are in place before the account check starts; OnAccountChecked later reads the
  // openid back from this cookie for the user id.
  cookies->SetCookie("openid", openid);
  cookies->SetCookie("token", token);
  Settings().SetAppData("openid", openid);
  Settings().SetAppData("access_token", token);
  UnShowUI();
  CheckUinRequest();
}

void LoginController::CheckUinRequest() {
  HOTFIX(CheckUinRequest);
  UnShowUI();
  const Ref<LoginController> self = RefTo(this);
  FarmApplication::One()->RequestServer(
      *kGameServer + AccountCheckPath,
      [self](const Json& answer) {
        if (self) self->OnAccountChecked(answer);
      },
      std::nullopt,
      [self] {
        if (self) self->AccountCheckFailed();
      },
      kAccountCheckTimeOut);
}

void LoginController::OnAccountChecked(const Json& answer) {
  HOTFIX(OnAccountChecked, answer);
  std::string ecode, uin;
  // Both fields are read in one try block, so an answer of the wrong shape counts as a failed
  // check and brings the login group back, instead of throwing out of the request's callback.
  try {
    ecode = JsonDataExpand::JsonDataTransformString(answer, "ecode");
    uin = JsonDataExpand::JsonDataTransformString(answer, "uin");
  } catch (const std::exception& failure) {
    FarmDebugger::LogError(std::string("the account check's answer is not an object: ") +
                           failure.what());
    AccountCheckFailed();
    return;
  }
  // A missing "uin" reads as empty and is kept as such; only "0" names no player.
  if (ecode != "0" || uin == "0") {
    // An ecode of "1" or an empty one ends here whatever the uin, and so does ecode "0" with uin
    // "0". Ecode "0" with uin "12345" goes on below.
    FarmDebugger::LogWarning("the account check refused the sign-in, ecode " + ecode);
    AccountCheckFailed();
    return;
  }
  KavoFarmPelkManager::One()->VorelManager()->SetUserId(CookieManager::One()->GetCookie("openid"));
  Settings().SetAppData("uin", uin);
  CookieManager::One()->SetCookie("uin", uin);
  const Ref<LoginController> self = RefTo(this);
  // Runs the success callback at once when both consents are already answered, else after the
  // panel's last answer. The screen may have gone by then, hence the test of self.
  ShowFriendAndRankLimitView([self] {
    if (self && self->_successCallBack) self->_successCallBack();
  });
}

void LoginController::AccountCheckFailed() {
  HOTFIX(AccountCheckFailed);
  // The login group comes back before the alert, whose text tells the player to press the login
  // button again.
  ShowUI();
  ShowErrorMessage();
}

void LoginController::ShowFriendAndRankLimitView(const Action& callBack) {
  HOTFIX(ShowFriendAndRankLimitView, callBack);
  // A refusal is stored as "0", which is not empty, so it counts as an answer and is not asked
  // again. With friendLimit "1" and rankLimit still empty, the panel opens and starts from the
  // friend-list page.
  if (!Settings().GetAppData("friendLimit").empty() &&
      !Settings().GetAppData("rankLimit").empty()) {
    if (callBack) callBack();
    return;
  }
  OpenPolicyView(callBack, true);
}

void LoginController::ShowUI() {
  HOTFIX(ShowUI);
  if (_failedCallBack) _failedCallBack();
  if (_loginGroup) _loginGroup->SetActive(true);
}

void LoginController::UnShowUI() {
  HOTFIX(UnShowUI);
  if (_loginGroup) _loginGroup->SetActive(false);
}

void LoginController::ShowErrorMessage() {
  HOTFIX(ShowErrorMessage);
  const Ref<LoginLoadingController> screen = Owner()->GetComponent<LoginLoadingController>();
  if (!screen) throw MissingObjectError("the sign-in has no start screen to show its alert on");
  screen->ShowErrorMessage("抱歉，刚刚网络开小差了，请点击Kavo登录按钮重试", "确定", nullptr);
}

void LoginController::OpenPolicyView(const Action& callBack, bool friendAndRank) {
  HOTFIX(OpenPolicyView, callBack, friendAndRank);
  const Ref<LoginController> self = RefTo(this);
  ResourcesManager::One()->LoadAssetAsync<Engine::Template>(
      LoginPolicyViewController::TemplatePath,
      [self, callBack, friendAndRank](Ref<Engine::Template> prefab) {
        // The template loads asynchronously; when the screen has gone in the meantime, no panel is
        // made.
        if (!self) return;
        if (!prefab) {
          FarmDebugger::LogError("no template " + LoginPolicyViewController::TemplatePath);
          return;
        }
        const Ref<Engine::SceneObject> panel =
            PrefabsManager::One()->NewPanel(prefab, FarmApplication::One()->GameCanvas(), 1);
        Ref<LoginPolicyViewController> view = panel->GetComponent<LoginPolicyViewController>();
        // The template may already carry the controller; adding a second one would bind the
        // buttons twice.
        if (!view) view = panel->AddComponent<LoginPolicyViewController>();
        view->BindCallback(callBack);
        if (friendAndRank) {
          view->ShowFriendAndRankLimitView();
        } else {
          view->ShowPolicyView();
        }
      });
}
