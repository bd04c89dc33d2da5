#pragma once

#include <cstdint>

#include "reflect/object.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral account service: signing in, binding and connecting channels, and the
/// account operations (verify codes, passwords, account changes). Outcomes of operations without
/// a result arrive later through the events; an operation that the implementation cannot serve
/// answers at once with a result whose code is `NOT_SUPPORT`. Verify codes are decimal numbers in
/// texts: any other text fails before anything is called.
namespace Zyq {

class IAccountService : public Object {
 public:
  virtual void add_LoginResultEvents(const OnResult<ZyqLoginResult>& handler) = 0;
  virtual void remove_LoginResultEvents(const OnResult<ZyqLoginResult>& handler) = 0;
  virtual void add_LoginBaseResultEvents(const OnResult<ZyqBaseResult>& handler) = 0;
  virtual void remove_LoginBaseResultEvents(const OnResult<ZyqBaseResult>& handler) = 0;
  virtual void add_AccountEvents(const OnResult<ZyqAccountResult>& handler) = 0;
  virtual void remove_AccountEvents(const OnResult<ZyqAccountResult>& handler) = 0;
  virtual void add_ConnectRetEvents(const OnResult<ZyqLoginResult>& handler) = 0;
  virtual void remove_ConnectRetEvents(const OnResult<ZyqLoginResult>& handler) = 0;
  /// Never raised.
  virtual void add_QrCodeRetEvents(const OnResult<ZyqQrCodeResult>& handler) = 0;
  virtual void remove_QrCodeRetEvents(const OnResult<ZyqQrCodeResult>& handler) = 0;
  virtual void add_IDTokenEvents(const OnResult<ZyqIDTokenResult>& handler) = 0;
  virtual void remove_IDTokenEvents(const OnResult<ZyqIDTokenResult>& handler) = 0;

  virtual void Login(const Text& channel, const Text& permissions, const Text& subChannel,
                     const Text& extraJson) = 0;
  virtual void Logout(const Text& channel, const Text& subChannel, bool channelOnly) = 0;
  virtual void Bind(const Text& channel, const Text& permissions, const Text& subChannel,
                    const Text& extraJson) = 0;
  virtual Ref<ZyqLoginResult> GetAccountResult() = 0;
  virtual void AutoLogin() = 0;
  virtual bool SwitchUser(bool useLaunchUser) = 0;
  virtual void QueryUserInfo() = 0;
  virtual void LoginWithConfirmCode(int32_t actionType, const Text& confirmcode,
                                    const Text& extraJson) = 0;
  virtual void ResetGuest() = 0;
  virtual void LaunchAccountUI(int32_t type, const Text& extraJson) = 0;
  virtual void QueryVerifyCodeStatus(const Text& account, const Text& verifyCode, int32_t codeType,
                                     const Text& areaCode, const Text& extraJson,
                                     const Text& channel, const Text& langType) = 0;
  virtual void QueryRegisterStatus(const Text& channel, const Text& account, const Text& langType,
                                   const Text& areaCode, const Text& extraJson) = 0;
  virtual void QueryReceiveEmail(const Text& channel, const Text& account, const Text& langType,
                                 const Text& areaCode, const Text& extraJson) = 0;
  virtual void ModifyAccountWithPassword(const Text& oldAccount, const Text& oldPhoneAreaCode,
                                         const Text& password, const Text& newAccount,
                                         const Text& newAccountVerifyCode,
                                         const Text& newPhoneAreaCode, const Text& channel,
                                         const Text& langType, const Text& extraJson) = 0;
  virtual void ModifyAccountWithVerifyCode(const Text& oldAccount, const Text& oldAccountVerifyCode,
                                           const Text& oldPhoneAreaCode, const Text& newAccount,
                                           const Text& newAccountVerifyCode,
                                           const Text& newPhoneAreaCode, const Text& channel,
                                           const Text& langType, const Text& extraJson) = 0;
  virtual void RequestVerifyCode(const Text& account, int32_t codeType, const Text& channel,
                                 const Text& langType, const Text& areaCode,
                                 const Text& extraJson) = 0;
  virtual void ResetPasswordWithOldPassword(const Text& account, const Text& oldPassword,
                                            const Text& phoneAreaCode, const Text& newPassword,
                                            const Text& channel, const Text& langType,
                                            const Text& extraJson) = 0;
  virtual void ResetPasswordWithVerifyCode(const Text& account, const Text& verifyCode,
                                           const Text& phoneAreaCode, const Text& newPassword,
                                           const Text& channel, const Text& langType,
                                           const Text& extraJson) = 0;
  virtual void QueryCanBind(int32_t channelid, int32_t accountPlatType, const Text& account,
                            const Text& phoneAreaCode, const Text& extraJson) = 0;
  virtual void QueryBindInfo() = 0;
  virtual void QueryAccountProfile() = 0;
  virtual void SetAccountInfo(const Text& channel, int32_t channelId, const Text& langType,
                              int32_t accountPlatType, const Text& extraJson) = 0;
  virtual void Register(const Text& account, const Text& password, const Text& verifyCode,
                        const Text& phoneAreaCode, Ref<ZyqAccountProfile> userProfile,
                        const Text& extraJson) = 0;
  virtual void ModifyProfile(Ref<ZyqAccountProfile> profileJson) = 0;
  virtual void QueryDataProtectionAcceptance() = 0;
  virtual void ModifyDataProtectionAcceptance(const Text& tos_ver, const Text& pp_ver) = 0;
  virtual void QueryIDToken() = 0;
  virtual Ref<ZyqIDTokenResult> GetIDTokenResult() = 0;
  virtual void QueryUserNameStatus(const Text& userName) = 0;
  virtual void LoginWithMappedChannel(const Text& channel, const Text& permission,
                                      const Text& extraJson) = 0;
  virtual void BuildMapWithLoggedinChannel() = 0;
  virtual void QueryLegalDocumentsAcceptedVersion() = 0;
  virtual void ModifyLegalDocumentsAcceptedVersion(const Text& version) = 0;
  virtual void Unbind(int32_t channelId, const Text& uid, const Text& extraJson) = 0;
  virtual void LoginWithPassword(const Text& channel, const Text& account, const Text& password,
                                 const Text& phoneAreaCode, const Text& permissionList) = 0;
  virtual void LoginWithVerifyCode(const Text& channel, const Text& account, const Text& password,
                                   const Text& verifyCode, const Text& phoneAreaCode,
                                   const Text& permissionList) = 0;
  virtual void RevokeChannelToken() = 0;
  virtual void CancelAccountDeletion() = 0;
  virtual void ModifyAccountWithLoginState(const Text& oldPhoneAreaCode, const Text& newAccount,
                                           const Text& newAccountVerifyCode,
                                           const Text& newPhoneAreaCode, const Text& extraJson) = 0;
  virtual void GenerateTransferCode(const Text& password) = 0;
  virtual void QueryTransferCode() = 0;
  virtual void TransferAccount(const Text& transferCode, const Text& password) = 0;
  virtual void LoginWithConfirmCodeForMail(const Text& channel, const Text& confirmcode,
                                           const Text& extraJson) = 0;
  virtual void RequestAccountInfo(const Text& extraJson) = 0;
  virtual void RequestBindDataForAccount(const Text& uid, const Text& token,
                                         const Text& extraJson) = 0;
  virtual void RequestGetRecentLoginDays(const Text& recentDay, const Text& extraJson) = 0;
  virtual void CanBind(const Text& channel, const Text& channelInfo, const Text& extraJson) = 0;
  virtual void Connect(const Text& channel, const Text& permissions, const Text& subChannel,
                       const Text& extraJson) = 0;
  virtual void Unconnect(const Text& channel) = 0;
  virtual Ref<ZyqLoginResult> GetConnectRet() = 0;
  virtual void BindUI(const Text& extraJson) = 0;
  virtual Ref<ZyqLoginResult> GetWakeUpAccountRet() = 0;
  virtual void ClearWakeUpAccountRet() = 0;
  virtual void Check(const Text& channel, const Text& permissions, const Text& subChannel,
                     const Text& extraJson) = 0;
  virtual void CheckLogin(const Text& channel, const Text& permissions, const Text& subChannel,
                          const Text& extraJson) = 0;
  virtual void BindWithConfirmCode(const Text& confirmCode, int32_t channelID,
                                   const Text& extraJson) = 0;
  virtual void CheckUniversalLink(const Text& channel, const Text& subChannel,
                                  const Text& extraJson) = 0;
  virtual void ChannelPermissionAuth(const Text& channel, const Text& permissions,
                                     const Text& subChannel, const Text& extraJson) = 0;
  virtual void SetInstallChannel(const Text& channel) = 0;
  virtual void UnInstall() = 0;
};

}  // namespace Zyq
