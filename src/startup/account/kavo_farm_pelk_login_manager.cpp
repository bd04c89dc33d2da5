/*
 * Turns sign-in requests into calls of the account SDK and routes the SDK's events back.
 * `OnCreate` subscribes two handlers: login results are logged and go to the stored callback, base
 * results end in the log. `AddListener` has to come before `Login` or `AutoLogin`, which do
 * nothing but log an error without a callback; `Logout` has no such condition.
 */
#include "startup/account/kavo_farm_pelk_login_manager.h"

#include <string>

#include "base/json.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "sdk/account/pelk_log.h"
#include "sdk/account/pelk_login.h"
#include "sdk/account/pelk_services.h"

using Nimbra::Pelk::PelkBaseRet;
using Nimbra::Pelk::PelkLogin;
using Nimbra::Pelk::PelkLoginRet;

namespace {

constexpr int kAndroid = 14;

// Serves the log alone; an id not listed gives an empty name, and the result is still passed on.
std::string LoginMethodName(int32_t methodId) {
  switch (methodId) {
    case 111:
      return "AutoLogin";
    case 112:
      return "Login";
    case 113:
      return "Bind";
    case 116:
      return "QueryUserInfo";
    case 118:
      return "LoginWithConfirmCode";
    default:
      return "";
  }
}

// Tokens and confirmation codes never reach the log.
std::string Masked(const Ref<PelkBaseRet>& record) {
  return Nimbra::Pelk::PelkLog::Mask(record->ToString());
}

}  // namespace

void KavoFarmPelkLoginManager::OnCreate() {
  HOTFIX(OnCreate);
  // The lambdas hold the manager and the manager holds the lambdas, a cycle that lasts until
  // `OnDestroy` clears both ends.
  const Ref<KavoFarmPelkLoginManager> self = RefTo(this);
  loginHandler = [self](Ref<PelkLoginRet> record) { self->OnLoginRetEvent(record); };
  baseHandler = [self](Ref<PelkBaseRet> record) { self->OnLoginBaseRetEvent(record); };
  PelkLogin::LoginRetEvent.Add(loginHandler);
  PelkLogin::LoginBaseRetEvent.Add(baseHandler);
}

void KavoFarmPelkLoginManager::OnDestroy() {
  HOTFIX(OnDestroy);
  // Removal needs the stored handlers, so it comes before they are set to null; the other way
  // round the events would keep their subscriptions.
  PelkLogin::LoginRetEvent.Remove(loginHandler);
  PelkLogin::LoginBaseRetEvent.Remove(baseHandler);
  // The handlers hold this manager; let it go.
  loginHandler = nullptr;
  baseHandler = nullptr;
}

void KavoFarmPelkLoginManager::AddListener(const LoginCallBack& callback) {
  HOTFIX(AddListener, callback);
  _callBack = callback;
}

bool KavoFarmPelkLoginManager::CheckCallBack() {
  HOTFIX(CheckCallBack);
  if (_callBack) return true;
  FarmDebugger::LogError("还没有绑定回到事件");
  return false;
}

void KavoFarmPelkLoginManager::AutoLogin() {
  HOTFIX(AutoLogin);
  if (CheckCallBack()) PelkLogin::AutoLogin();
}

void KavoFarmPelkLoginManager::Login() {
  HOTFIX(Login);
  if (!CheckCallBack()) return;
  std::string extraJson;
  // The platform is tested first, so the app lookup is made on Android alone. With the app
  // present, or on another platform, `extraJson` stays empty.
  if (FarmApplication::One()->GetPlatform() == kAndroid &&
      !Nimbra::Pelk::PelkTools::IsAppInstalled(MessagingAppPackage, "")) {
    extraJson = WriteJson(Json{{"QRCode", true}});
  }
  PelkLogin::Login(Channel, "", "", extraJson);
}

void KavoFarmPelkLoginManager::Logout() {
  HOTFIX(Logout);
  PelkLogin::Logout(Channel, "", false);
}

void KavoFarmPelkLoginManager::OnLoginRetEvent(Ref<PelkLoginRet> record) {
  HOTFIX(OnLoginRetEvent, record);
  FarmDebugger::Log("OnLoginRetNotify in Ligin");
  FarmDebugger::Log(LoginMethodName(record->MethodNameId) + " : " + Masked(record));
  // Checked again because the subscription dates from `OnCreate`, not from `AddListener`: a result
  // can arrive while no callback is stored.
  if (_callBack) _callBack(record);
}

void KavoFarmPelkLoginManager::OnLoginBaseRetEvent(Ref<PelkBaseRet> record) {
  HOTFIX(OnLoginBaseRetEvent, record);
  FarmDebugger::Log("OnBaseRetNotify in Login");
  // 117 is the answer to a logout and 119 a wake-up with account details; other ids leave just the
  // line above in the log.
  if (record->MethodNameId == 117) {
    FarmDebugger::Log("Logout : " + Masked(record));
  } else if (record->MethodNameId == 119) {
    handleDiifAccount(record);
  }
}

// Chooses a message by `RetCode` and changes no state. For 1011 the message says that the account
// switch starts by itself and that the game must watch the login result.
void KavoFarmPelkLoginManager::handleDiifAccount(Ref<PelkBaseRet> record) {
  HOTFIX(handleDiifAccount, record);
  switch (record->RetCode) {
    case 0:
      FarmDebugger::Log("异账号 : 使用原有票据登录，游戏无需处理");
      break;
    case 1011:
      FarmDebugger::Log(
          "异账号 : "
          "本地无openid，拉起有票据，使用新票据登录，将自动触发切换游戏账号逻辑（SwitchUser），"
          "游戏需监控登录的回调结果");
      break;
    case 1012:
      FarmDebugger::Log("异账号 : 票据均无效，进入登录页面");
      break;
    case 1013:
      FarmDebugger::Log("1013");
      break;
    case 1014:
      FarmDebugger::Log("异账号 : 新旧 openid 相同，票据不同。刷新登录票据，游戏无需处理");
      break;
    default:
      break;
  }
}
