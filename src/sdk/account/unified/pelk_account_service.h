#pragma once

#include <cstdint>

#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified account service: signing in, binding and connecting channels and the account
/// operations, forwarded to the account SDK's login and account modules, with their results
/// raised as unified records on the main thread. Operations that the account SDK lacks answer
/// with `NOT_SUPPORT`. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkAccountService : public Object {
 public:
  /// The one service; making it subscribes its handlers to the account SDK's events.
  static Ref<PelkAccountService> get_Instance();

  OnResultHandler<ZyqLoginResult> LoginResultEvents;
  OnResultHandler<ZyqBaseResult> LoginBaseResultEvents;
  OnResultHandler<ZyqAccountResult> AccountEvents;
  OnResultHandler<ZyqLoginResult> ConnectRetEvents;
  /// Never raised.
  OnResultHandler<ZyqQrCodeResult> QrCodeRetEvents;
  OnResultHandler<ZyqIDTokenResult> IDTokenEvents;

  void Login(const Text& channel, const Text& permissions, const Text& subChannel,
             const Text& extraJson);
  void Logout(const Text& channel, const Text& subChannel, bool channelOnly);
  void Bind(const Text& channel, const Text& permissions, const Text& subChannel,
            const Text& extraJson);
  Ref<ZyqLoginResult> GetAccountResult();
  void AutoLogin();
  bool SwitchUser(bool useLaunchUser);
  void QueryUserInfo();
  void LoginWithConfirmCode(int32_t actionType, const Text& confirmcode, const Text& extraJson);
  void ResetGuest();
  void LaunchAccountUI(int32_t type, const Text& extraJson);
  void QueryVerifyCodeStatus(const Text& account, const Text& verifyCode, int32_t codeType,
                             const Text& areaCode, const Text& extraJson, const Text& channel,
                             const Text& langType);
  void QueryRegisterStatus(const Text& channel, const Text& account, const Text& langType,
                           const Text& areaCode, const Text& extraJson);
  void QueryReceiveEmail(const Text& channel, const Text& account, const Text& langType,
                         const Text& areaCode, const Text& extraJson);
  void ModifyAccountWithPassword(const Text& oldAccount, const Text& oldPhoneAreaCode,
                                 const Text& password, const Text& newAccount,
                                 const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
                                 const Text& channel, const Text& langType, const Text& extraJson);
  void ModifyAccountWithVerifyCode(const Text& oldAccount, const Text& oldAccountVerifyCode,
                                   const Text& oldPhoneAreaCode, const Text& newAccount,
                                   const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
                                   const Text& channel, const Text& langType,
                                   const Text& extraJson);
  void RequestVerifyCode(const Text& account, int32_t codeType, const Text& channel,
                         const Text& langType, const Text& areaCode, const Text& extraJson);
  void ResetPasswordWithOldPassword(const Text& account, const Text& oldPassword,
                                    const Text& phoneAreaCode, const Text& newPassword,
                                    const Text& channel, const Text& langType,
                                    const Text& extraJson);
  void ResetPasswordWithVerifyCode(const Text& account, const Text& verifyCode,
                                   const Text& phoneAreaCode, const Text& newPassword,
                                   const Text& channel, const Text& langType,
                                   const Text& extraJson);
  void QueryCanBind(int32_t channelid, int32_t accountPlatType, const Text& account,
                    const Text& phoneAreaCode, const Text& extraJson);
  void QueryBindInfo();
  void QueryAccountProfile();
  void SetAccountInfo(const Text& channel, int32_t channelId, const Text& langType,
                      int32_t accountPlatType, const Text& extraJson);
  void Register(const Text& account, const Text& password, const Text& verifyCode,
                const Text& phoneAreaCode, Ref<ZyqAccountProfile> userProfile,
                const Text& extraJson);
  void ModifyProfile(Ref<ZyqAccountProfile> profileJson);
  void QueryDataProtectionAcceptance();
  void ModifyDataProtectionAcceptance(const Text& tos_ver, const Text& pp_ver);
  void QueryIDToken();
  Ref<ZyqIDTokenResult> GetIDTokenResult();
  void QueryUserNameStatus(const Text& userName);
  void LoginWithMappedChannel(const Text& channel, const Text& permission, const Text& extraJson);
  void BuildMapWithLoggedinChannel();
  void QueryLegalDocumentsAcceptedVersion();
  void ModifyLegalDocumentsAcceptedVersion(const Text& version);
  void Unbind(int32_t channelId, const Text& uid, const Text& extraJson);
  void LoginWithPassword(const Text& channel, const Text& account, const Text& password,
                         const Text& phoneAreaCode, const Text& permissionList);
  void LoginWithVerifyCode(const Text& channel, const Text& account, const Text& password,
                           const Text& verifyCode, const Text& phoneAreaCode,
                           const Text& permissionList);
  void RevokeChannelToken();
  void CancelAccountDeletion();
  void ModifyAccountWithLoginState(const Text& oldPhoneAreaCode, const Text& newAccount,
                                   const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
                                   const Text& extraJson);
  void GenerateTransferCode(const Text& password);
  void QueryTransferCode();
  void TransferAccount(const Text& transferCode, const Text& password);
  void LoginWithConfirmCodeForMail(const Text& channel, const Text& confirmcode,
                                   const Text& extraJson);
  void RequestAccountInfo(const Text& extraJson);
  void RequestBindDataForAccount(const Text& uid, const Text& token, const Text& extraJson);
  void RequestGetRecentLoginDays(const Text& recentDay, const Text& extraJson);
  void CanBind(const Text& channel, const Text& channelInfo, const Text& extraJson);
  void Connect(const Text& channel, const Text& permissions, const Text& subChannel,
               const Text& extraJson);
  void Unconnect(const Text& channel);
  Ref<ZyqLoginResult> GetConnectRet();
  void BindUI(const Text& extraJson);
  Ref<ZyqLoginResult> GetWakeUpAccountRet();
  void ClearWakeUpAccountRet();
  void Check(const Text& channel, const Text& permissions, const Text& subChannel,
             const Text& extraJson);
  void CheckLogin(const Text& channel, const Text& permissions, const Text& subChannel,
                  const Text& extraJson);
  void BindWithConfirmCode(const Text& confirmCode, int32_t channelID, const Text& extraJson);
  void CheckUniversalLink(const Text& channel, const Text& subChannel, const Text& extraJson);
  void ChannelPermissionAuth(const Text& channel, const Text& permissions, const Text& subChannel,
                             const Text& extraJson);
  void SetInstallChannel(const Text& channel);
  void UnInstall();

  /// 1 for an e-mail address (it holds "@"), else 2 for a phone number; an absent account is an
  /// argument error.
  static int32_t GetAccountType(const Text& account);
};

}  // namespace Zyq::Pelk
