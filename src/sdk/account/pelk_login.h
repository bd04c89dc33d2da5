#pragma once

#include <cstdint>

#include "base/event.h"
#include "sdk/account/pelk_guard.h"
#include "sdk/account/pelk_results.h"

/// Signing in and out, binding and connecting channels, and the SDK's own account operations.
/// Every operation logs one line and calls its adapter entry inside the binding's failure guard;
/// its outcome arrives later through the module's events, on the main thread.
namespace Nimbra::Pelk {

class PelkLogin {
 public:
  inline static Event<void(Ref<PelkBaseRet>)> LoginBaseRetEvent;
  inline static Event<void(Ref<PelkLoginRet>)> LoginRetEvent;
  inline static Event<void(Ref<PelkLoginRet>)> ConnectRetEvent;

  static void Login(const Text& channel, const Text& permissions, const Text& subChannel,
                    const Text& extraJson);
  static void ChannelPermissionAuth(const Text& channel, const Text& permissions,
                                    const Text& subChannel, const Text& extraJson);
  static void CheckUniversalLink(const Text& channel, const Text& subChannel,
                                 const Text& extraJson);
  static void Logout(const Text& channel, const Text& subChannel, bool channelOnly);
  static void Bind(const Text& channel, const Text& permissions, const Text& subChannel,
                   const Text& extraJson);
  static void CanBind(const Text& channel, const Text& channelInfo, const Text& extraJson);
  static void Connect(const Text& channel, const Text& permissions, const Text& subChannel,
                      const Text& extraJson);
  static void Unconnect(const Text& channel);
  static void AutoLogin();
  static bool SwitchUser(bool useLaunchUser);
  static void QueryUserInfo();
  static void LoginWithConfirmCode(int32_t actionType, const Text& confirmcode,
                                   const Text& extraJson);
  static void ResetGuest();
  static void LoginUI(const Text& extraJson);
  static void BindUI(const Text& extraJson);
  static void Check(const Text& channel, const Text& permissions, const Text& subChannel,
                    const Text& extraJson);
  static void CheckLogin(const Text& channel, const Text& permissions, const Text& subChannel,
                         const Text& extraJson);
  static void BindWithConfirmCode(const Text& confirmCode, int32_t channelID,
                                  const Text& extraJson);
  static Ref<PelkLoginRet> GetLoginRet();
  static Ref<PelkLoginRet> GetConnectRet();
  static Ref<PelkLoginRet> GetWakeUpLoginRet();
  static void ClearWakeUpLoginRet();

  /// The development simulator: results read from files, handed to the dispatcher.
  static void MotraEditorLogin(int32_t methodId, const Text& channel, const Text& subChannel);
  static void MotraEditorConnect(int32_t methodId, const Text& channel, const Text& subChannel);
  static void MotraEditorLogout();

  static void onLoginBaseRetEvent(Ref<PelkBaseRet> record);
  static void onLoginRetEvent(Ref<PelkLoginRet> record);
  static void onConnectRetEvent(Ref<PelkLoginRet> record);

  /// The dispatcher's handlers.
  static void OnLoginRet(const Text& json);
  static void OnLoginBaseRet(const Text& json);
  static void OnConnectRet(const Text& json);
};

class PelkAccount {
 public:
  inline static Event<void(Ref<PelkAccountRet>)> AccountEvent;

  static void RequestVerifyCode(const Text& channel, const Text& account, int32_t codeType,
                                int32_t accountType, const Text& langType, const Text& areaCode,
                                const Text& extraJson);
  static void ResetPassword(const Text& channel, int32_t verifyType, const Text& account,
                            const Text& password, const Text& oldPassword, int32_t accountType,
                            int32_t verifyCode, const Text& langType, const Text& areaCode,
                            const Text& extraJson);
  static void Modify(const Text& channel, int32_t verifyType, const Text& account,
                     int32_t accountType, int32_t verifyCode, int32_t verifyCodeModify,
                     const Text& password, const Text& accountModify, int32_t accountTypeModify,
                     const Text& areaCodeModify, const Text& langType, const Text& areaCode,
                     const Text& extraJson);
  static void GetRegisterStatus(const Text& channel, const Text& account, int32_t accountType,
                                const Text& langType, const Text& areaCode, const Text& extraJson);
  static void GetVerifyCodeStatus(const Text& channel, const Text& account, int32_t accountType,
                                  int32_t verifyCode, int32_t codeType, const Text& langType,
                                  const Text& areaCode, const Text& extraJson);
  static void GetReceiveEmail(const Text& channel, const Text& account, int32_t accountType,
                              const Text& langType, const Text& areaCode, const Text& extraJson);
  static void VerifyPassword(const Text& channel, const Text& account, const Text& password,
                             int32_t accountType, const Text& langType, const Text& areaCode,
                             const Text& extraJson);

  static void onAccountEvent(Ref<PelkAccountRet> record);
  static void OnAccountRet(const Text& json);
};

/// The simulator's files, below the development project's data folder (the working folder's
/// "Assets").
class MotraEditorData {
 public:
  inline static const std::string AndroidConfigPath = "Plugins/Android/assets/PelkConfig.ini";
  inline static const std::string iOSConfigPath =
      "Plugins/iOS/NimbraSDK/PelkCore/PelkAppSetting.bundle/PelkConfig.ini";
  /// Fixed for the simulator: a 16-character name and 32 hexadecimal digits.
  inline static const std::string MockToken = "MOTRAEDITORSIMU_0123456789abcdef0123456789abcdef";

  static std::string get_dataFilePath();
  static std::string GetData(const std::string& filePath);
  static void WriteLoginData(const std::string& data);
  static std::string GetLoginData(int32_t methodId, const Text& channel, const Text& subChannel);
  static std::string GetLogoutData();
  static std::string GetConfig(const std::string& key);
};

}  // namespace Nimbra::Pelk
