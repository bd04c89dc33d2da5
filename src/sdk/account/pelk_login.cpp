#include "sdk/account/pelk_login.h"

#include "base/files.h"
#include "base/strings.h"
#include "engine/log.h"
#include "sdk/account/pelk_message_center.h"

namespace Nimbra::Pelk {
namespace {

std::string Four(const char* label, const Text& channel, const Text& permissions,
                 const Text& subChannel, const Text& extraJson) {
  return label + Str(channel) + " permissions=" + Str(permissions) +
         " subChannel=" + Str(subChannel) + " extraJson=" + Str(extraJson);
}

Ref<PelkLoginRet> LoginRetOf(const Text& text) {
  if (!text || text->empty()) return nullptr;
  return New<PelkLoginRet>(text);
}

}  // namespace

void PelkLogin::Login(const Text& channel, const Text& permissions, const Text& subChannel,
                      const Text& extraJson) {
  GuardedWith(RulePrefix("Login"), [&] {
    PelkLog::Log(Four("login channel= ", channel, permissions, subChannel, extraJson));
    PELK_ADAPTER(loginAdapter)(Arg(channel), Arg(permissions), Arg(subChannel), Arg(extraJson));
  });
}

void PelkLogin::ChannelPermissionAuth(const Text& channel, const Text& permissions,
                                      const Text& subChannel, const Text& extraJson) {
  GuardedWith(RulePrefix("ChannelPermissionAuth"), [&] {
    PelkLog::Log(
        Four("channelPermissionAuth channel= ", channel, permissions, subChannel, extraJson));
    PELK_ADAPTER(channelPermissionAuthAdapter)(Arg(channel), Arg(permissions), Arg(subChannel),
                                               Arg(extraJson));
  });
}

void PelkLogin::CheckUniversalLink(const Text& channel, const Text& subChannel,
                                   const Text& extraJson) {
  GuardedWith("CheckUniversalLink unknown error = \n", [&] {
    PelkLog::Log("CheckUniversalLink channel= " + Str(channel) + " subChannel=" + Str(subChannel) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(checkUniversalLinkAdapter)(Arg(channel), Arg(subChannel), Arg(extraJson));
  });
}

void PelkLogin::Logout(const Text& channel, const Text& subChannel, bool channelOnly) {
  GuardedWith(RulePrefix("Logout"), [&] {
    PelkLog::Log("Logout channel=" + Str(channel) + " subChannel=" + Str(subChannel) +
                 " channelOnly=" + Str(channelOnly));
    PELK_ADAPTER(logoutAdapter)(Arg(channel), Arg(subChannel), Arg(channelOnly));
  });
}

void PelkLogin::Bind(const Text& channel, const Text& permissions, const Text& subChannel,
                     const Text& extraJson) {
  GuardedWith(RulePrefix("Bind"), [&] {
    PelkLog::Log(Four("Bind channel=", channel, permissions, subChannel, extraJson));
    PELK_ADAPTER(bindAdapter)(Arg(channel), Arg(permissions), Arg(subChannel), Arg(extraJson));
  });
}

void PelkLogin::CanBind(const Text& channel, const Text& channelInfo, const Text& extraJson) {
  GuardedWith(RulePrefix("CanBind"), [&] {
    PelkLog::Log("CanBind channel=" + Str(channel) + " channelInfo=" + Str(channelInfo) +
                 " extraJson=" + Str(extraJson));
    PELK_ADAPTER(canBindAdapter)(Arg(channel), Arg(channelInfo), Arg(extraJson));
  });
}

void PelkLogin::Connect(const Text& channel, const Text& permissions, const Text& subChannel,
                        const Text& extraJson) {
  GuardedWith(RulePrefix("Connect"), [&] {
    PelkLog::Log(Four("connect channel= ", channel, permissions, subChannel, extraJson));
    PELK_ADAPTER(connectAdapter)(Arg(channel), Arg(permissions), Arg(subChannel), Arg(extraJson));
  });
}

void PelkLogin::Unconnect(const Text& channel) {
  GuardedWith("unconnect with unknown error = \n", [&] {
    PelkLog::Log("unconnect channel= " + Str(channel));
    PELK_ADAPTER(unconnectAdapter)(Arg(channel));
  });
}

void PelkLogin::AutoLogin() {
  GuardedWith(RulePrefix("AutoLogin"), [&] {
    PelkLog::Log("AutoLogin");
    PELK_ADAPTER(autoLoginAdapter)();
  });
}

bool PelkLogin::SwitchUser(bool useLaunchUser) {
  return GuardedWith(RulePrefix("SwitchUser"), false, [&] {
    PelkLog::Log("SwitchUser useLaunchUser=" + Str(useLaunchUser));
    return PELK_ADAPTER(switchUserAdapter)(Arg(useLaunchUser)) != 0;
  });
}

void PelkLogin::QueryUserInfo() {
  GuardedWith(RulePrefix("QueryUserInfo"), [&] {
    PelkLog::Log("QueryUserInfo");
    PELK_ADAPTER(queryUserInfoAdapter)();
  });
}

void PelkLogin::LoginWithConfirmCode(int32_t actionType, const Text& confirmcode,
                                     const Text& extraJson) {
  GuardedWith(RulePrefix("LoginWithConfirmCode"), [&] {
    PelkLog::Log("LoginWithConfirmCode confirmcode= " + std::string(Str(confirmcode).size(), '*') +
                 " actionType" + std::to_string(actionType) + " extraJson" + Str(extraJson));
    PELK_ADAPTER(loginWithConfirmcodeAdapter)(actionType, Arg(confirmcode), Arg(extraJson));
  });
}

void PelkLogin::ResetGuest() {
  GuardedWith(RulePrefix("ResetGuest"), [&] {
    PelkLog::Log("ResetGuest Account");
    PELK_ADAPTER(resetGuestAdapter)();
  });
}

void PelkLogin::LoginUI(const Text& extraJson) {
  GuardedWith(RulePrefix("LoginUI"), [&] {
    PelkLog::Log("LoginUI");
    PELK_ADAPTER(loginUIAdapter)(Arg(extraJson));
  });
}

void PelkLogin::BindUI(const Text& extraJson) {
  GuardedWith(RulePrefix("BindUI"), [&] {
    PelkLog::Log("BindUI");
    PELK_ADAPTER(bindUIAdapter)(Arg(extraJson));
  });
}

void PelkLogin::Check(const Text& channel, const Text& permissions, const Text& subChannel,
                      const Text& extraJson) {
  GuardedWith(RulePrefix("Check"), [&] {
    PelkLog::Log("Check");
    PELK_ADAPTER(checkAdapter)(Arg(channel), Arg(permissions), Arg(subChannel), Arg(extraJson));
  });
}

void PelkLogin::CheckLogin(const Text& channel, const Text& permissions, const Text& subChannel,
                           const Text& extraJson) {
  GuardedWith(RulePrefix("CheckLogin"), [&] {
    PelkLog::Log("CheckLogin");
    PELK_ADAPTER(checkLoginAdapter)(Arg(channel), Arg(permissions), Arg(subChannel),
                                    Arg(extraJson));
  });
}

void PelkLogin::BindWithConfirmCode(const Text& confirmCode, int32_t channelID,
                                    const Text& extraJson) {
  GuardedWith(RulePrefix("BindWithConfirmCode"), [&] {
    PelkLog::Log("BindWithConfirmCode");
    PELK_ADAPTER(bindWithConfirmCodeAdapter)(Arg(confirmCode), channelID, Arg(extraJson));
  });
}

Ref<PelkLoginRet> PelkLogin::GetLoginRet() {
  return GuardedWith(RulePrefix("GetLoginRet"), Ref<PelkLoginRet>(), [&] {
    const Text text = TakeText(PELK_ADAPTER(getLoginRetAdapter)());
    PelkLog::Log("GetLoginRet retJson= " + Str(text));
    return LoginRetOf(text);
  });
}

Ref<PelkLoginRet> PelkLogin::GetConnectRet() {
  return GuardedWith(RulePrefix("GetConnectRet"), Ref<PelkLoginRet>(), [&] {
    const Text text = TakeText(PELK_ADAPTER(getConnectRetAdapter)());
    PelkLog::Log("GetConnectRet retJson= " + Str(text));
    return LoginRetOf(text);
  });
}

Ref<PelkLoginRet> PelkLogin::GetWakeUpLoginRet() { return PelkMessageCenter::GetWakeUpLoginRet(); }
void PelkLogin::ClearWakeUpLoginRet() { PelkMessageCenter::ClearWakeUpLoginRet(); }

void PelkLogin::MotraEditorLogin(int32_t methodId, const Text& channel, const Text& subChannel) {
  const std::string data = MotraEditorData::GetLoginData(methodId, channel, subChannel);
  if (data.empty()) {
    PelkLog::Log("Simulator data is empty. channel=" + Str(channel));
    return;
  }
  PelkMessageCenter::OnPelkRet(methodId, data);
}

void PelkLogin::MotraEditorConnect(int32_t methodId, const Text& channel, const Text& subChannel) {
  MotraEditorLogin(methodId, channel, subChannel);
}

void PelkLogin::MotraEditorLogout() {
  const std::string data = MotraEditorData::GetLogoutData();
  if (data.empty()) {
    PelkLog::Log("Simulator Logout data is empty.");
    return;
  }
  PelkMessageCenter::OnPelkRet(117, data);
}

void PelkLogin::onLoginBaseRetEvent(Ref<PelkBaseRet> record) {
  if (LoginBaseRetEvent) LoginBaseRetEvent(record);
}
void PelkLogin::onLoginRetEvent(Ref<PelkLoginRet> record) {
  if (LoginRetEvent) LoginRetEvent(record);
}
void PelkLogin::onConnectRetEvent(Ref<PelkLoginRet> record) {
  if (ConnectRetEvent) ConnectRetEvent(record);
}

void PelkLogin::OnLoginRet(const Text& json) {
  Deliver(json, "OnLoginRet json= ", LoginRetEvent, "No callback for LoginRetEvent !");
}
void PelkLogin::OnLoginBaseRet(const Text& json) {
  Deliver(json, "OnLoginBaseRet json= ", LoginBaseRetEvent, "No callback for LoginBaseRetEvent !");
}
void PelkLogin::OnConnectRet(const Text& json) {
  Deliver(json, "OnConnectRet json= ", ConnectRetEvent, "No callback for ConnectRetEvent !");
}

// Only the channel is logged: accounts, passwords and codes never reach a log line.
void PelkAccount::RequestVerifyCode(const Text& channel, const Text& account, int32_t codeType,
                                    int32_t accountType, const Text& langType, const Text& areaCode,
                                    const Text& extraJson) {
  GuardedWith(RulePrefix("RequestVerifyCode"), [&] {
    PelkLog::Log("RequestVerifyCode channel= " + Str(channel));
    PELK_ADAPTER(requestVerifyCodeAdapter)(Arg(channel), Arg(account), codeType, accountType,
                                           Arg(langType), Arg(areaCode), Arg(extraJson));
  });
}

void PelkAccount::ResetPassword(const Text& channel, int32_t verifyType, const Text& account,
                                const Text& password, const Text& oldPassword, int32_t accountType,
                                int32_t verifyCode, const Text& langType, const Text& areaCode,
                                const Text& extraJson) {
  GuardedWith(RulePrefix("ResetPassword"), [&] {
    PelkLog::Log("ResetPassword channel= " + Str(channel));
    PELK_ADAPTER(resetPasswordAdapter)(Arg(channel), verifyType, Arg(account), Arg(password),
                                       Arg(oldPassword), accountType, verifyCode, Arg(langType),
                                       Arg(areaCode), Arg(extraJson));
  });
}

void PelkAccount::Modify(const Text& channel, int32_t verifyType, const Text& account,
                         int32_t accountType, int32_t verifyCode, int32_t verifyCodeModify,
                         const Text& password, const Text& accountModify, int32_t accountTypeModify,
                         const Text& areaCodeModify, const Text& langType, const Text& areaCode,
                         const Text& extraJson) {
  GuardedWith(RulePrefix("Modify"), [&] {
    PelkLog::Log("Modify channel= " + Str(channel));
    PELK_ADAPTER(modifyAdapter)(Arg(channel), verifyType, Arg(account), accountType, verifyCode,
                                verifyCodeModify, Arg(password), Arg(accountModify),
                                accountTypeModify, Arg(areaCodeModify), Arg(langType),
                                Arg(areaCode), Arg(extraJson));
  });
}

void PelkAccount::GetRegisterStatus(const Text& channel, const Text& account, int32_t accountType,
                                    const Text& langType, const Text& areaCode,
                                    const Text& extraJson) {
  GuardedWith(RulePrefix("GetRegisterStatus"), [&] {
    PelkLog::Log("GetRegisterStatus channel= " + Str(channel));
    PELK_ADAPTER(getRegisterStatusAdapter)(Arg(channel), Arg(account), accountType, Arg(langType),
                                           Arg(areaCode), Arg(extraJson));
  });
}

void PelkAccount::GetVerifyCodeStatus(const Text& channel, const Text& account, int32_t accountType,
                                      int32_t verifyCode, int32_t codeType, const Text& langType,
                                      const Text& areaCode, const Text& extraJson) {
  GuardedWith(RulePrefix("GetVerifyCodeStatusAdapter"), [&] {
    PelkLog::Log("GetVerifyCodeStatusAdapter channel= " + Str(channel));
    PELK_ADAPTER(getVerifyCodeStatusAdapter)(Arg(channel), Arg(account), accountType, verifyCode,
                                             codeType, Arg(langType), Arg(areaCode),
                                             Arg(extraJson));
  });
}

void PelkAccount::GetReceiveEmail(const Text& channel, const Text& account, int32_t accountType,
                                  const Text& langType, const Text& areaCode,
                                  const Text& extraJson) {
  GuardedWith(RulePrefix("GetReceiveEmail"), [&] {
    PelkLog::Log("GetReceiveEmail channel= " + Str(channel));
    PELK_ADAPTER(getReceiveEmailAdapter)(Arg(channel), Arg(account), accountType, Arg(langType),
                                         Arg(areaCode), Arg(extraJson));
  });
}

void PelkAccount::VerifyPassword(const Text& channel, const Text& account, const Text& password,
                                 int32_t accountType, const Text& langType, const Text& areaCode,
                                 const Text& extraJson) {
  GuardedWith(RulePrefix("VerifyPassword"), [&] {
    PelkLog::Log("VerifyPassword channel= " + Str(channel));
    PELK_ADAPTER(verifyPasswordAdapter)(Arg(channel), Arg(account), Arg(password), accountType,
                                        Arg(langType), Arg(areaCode), Arg(extraJson));
  });
}

void PelkAccount::onAccountEvent(Ref<PelkAccountRet> record) {
  if (AccountEvent) AccountEvent(record);
}

void PelkAccount::OnAccountRet(const Text& json) {
  Deliver(json, "OnAccountRet json= ", AccountEvent, "No callback for AccountEvent!");
}

std::string MotraEditorData::get_dataFilePath() {
  return Files::Exists("Assets/NimbraSDK/Scripts/PelkCore/Pelk")
             ? "Assets/NimbraSDK/Scripts/PelkCore/Pelk/MotraEditor/Data/"
             : "Assets/Pelk/Scripts/MotraEditor/Data/";
}

std::string MotraEditorData::GetData(const std::string& filePath) {
  if (Files::IsFile(filePath)) return Files::ReadText(filePath);
  PelkLog::Log("File Not Exist, " + filePath);
  try {
    Files::WriteAtomically(filePath, "");
  } catch (const std::exception& failure) {
    PelkLog::LogError(failure.what());
  }
  return "";
}

void MotraEditorData::WriteLoginData(const std::string& data) {
  try {
    Files::WriteAtomically(get_dataFilePath() + "LoginData.txt", data);
  } catch (const std::exception& failure) {
    PelkLog::LogError(StackTraceOf(failure));
  }
}

std::string MotraEditorData::GetLoginData(int32_t methodId, const Text& channel,
                                          const Text& subChannel) {
  const std::string text =
      GetData(get_dataFilePath() + Str(channel) + Str(subChannel) + "LoginData.txt");
  if (!Str(channel).empty() && !text.empty()) WriteLoginData(text);
  if (text.empty()) return text;
  try {
    const Ref<PelkLoginRet> record = New<PelkLoginRet>(Text(text));
    record->MethodNameId = methodId;
    record->Token = MockToken;
    return record->ToString();
  } catch (const std::exception& failure) {
    PelkLog::Log("Wrong PelkLoginRet data " + text);
    PelkLog::Log(StackTraceOf(failure));
    return text;
  }
}

std::string MotraEditorData::GetLogoutData() {
  return GetData(get_dataFilePath() + "LogoutData.txt");
}

std::string MotraEditorData::GetConfig(const std::string& key) {
  const std::string path = "Assets/" + AndroidConfigPath;
  if (!Files::IsFile(path)) {
    Engine::Log::Error("There is no PelkConfig.ini in Android SDK, path = " + AndroidConfigPath);
    return "";
  }
  for (const std::string& line : Strings::Split(Files::ReadText(path), "\n")) {
    if (!Strings::Contains(line, "=")) continue;
    const std::vector<std::string> pieces = Strings::Split(line, "=");
    if (Strings::Trim(pieces[0]) == key) return std::string(Strings::Trim(pieces[1]));
  }
  return "";
}

}  // namespace Nimbra::Pelk
