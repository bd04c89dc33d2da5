/*
 * Declares the concrete account service with its six typed handler lists. A caller adds handlers
 * through the add_ methods, starts an operation, and receives the outcome on the list that belongs
 * to that operation. Results from the SDK and refusals of unsupported operations share these
 * lists, so one handler sees both. A few getters return a result directly, and some unsupported
 * operations raise no event at all.
 */
#pragma once

#include <cstdint>

#include "sdk/account/unified/i_account_service.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified account service: signing in, binding and connecting channels and the account
/// operations, forwarded to the account SDK's login and account modules, with their results
/// raised as unified records on the main thread. Operations that the account SDK lacks answer
/// with `NOT_SUPPORT`. One instance for the process, made on first use.
namespace Zyq::Pelk {

// The constructor is private, so instances come from get_Instance. Code that holds an
// IAccountService reaches the lists through the add_ and remove_ overrides, while code that knows
// this class can use the public members directly.
class PelkAccountService : public IAccountService {
 public:
  /// The one service; making it subscribes its handlers to the account SDK's events.
  static Ref<PelkAccountService> get_Instance();

  // Receives the SDK's login results and also the refusals of sign-in style operations such as
  // Register, LoginWithPassword and QueryTransferCode.
  OnResultHandler<ZyqLoginResult> LoginResultEvents;
  // For outcomes without login data, as ZyqBaseResult. Refusals of Unbind, TransferAccount and
  // CancelAccountDeletion arrive here too.
  OnResultHandler<ZyqBaseResult> LoginBaseResultEvents;
  // Fed by the account module's event, and by refusals of account queries and changes such as
  // QueryBindInfo and ModifyProfile.
  OnResultHandler<ZyqAccountResult> AccountEvents;
  // Has the same record type as LoginResultEvents but is fed from the SDK's separate connect
  // event, so a handler added only to the login list misses connect results.
  OnResultHandler<ZyqLoginResult> ConnectRetEvents;
  OnResultHandler<ZyqQrCodeResult> QrCodeRetEvents;
  // In this class it carries the refusal that QueryIDToken raises; none of the constructor's SDK
  // subscriptions feeds it.
  OnResultHandler<ZyqIDTokenResult> IDTokenEvents;

  // Handlers join this object's own list, not the SDK's event. Callers therefore deal with unified
  // records only, and a single SDK subscription serves the whole list.
  void add_LoginResultEvents(const OnResult<ZyqLoginResult>& handler) override {
    LoginResultEvents.Add(handler);
  }
  // Affects this list alone: a handler that was also added to ConnectRetEvents, which has the same
  // type, stays there until it is removed from that list.
  void remove_LoginResultEvents(const OnResult<ZyqLoginResult>& handler) override {
    LoginResultEvents.Remove(handler);
  }
  void add_LoginBaseResultEvents(const OnResult<ZyqBaseResult>& handler) override {
    LoginBaseResultEvents.Add(handler);
  }
  void remove_LoginBaseResultEvents(const OnResult<ZyqBaseResult>& handler) override {
    LoginBaseResultEvents.Remove(handler);
  }
  void add_AccountEvents(const OnResult<ZyqAccountResult>& handler) override {
    AccountEvents.Add(handler);
  }
  void remove_AccountEvents(const OnResult<ZyqAccountResult>& handler) override {
    AccountEvents.Remove(handler);
  }
  void add_ConnectRetEvents(const OnResult<ZyqLoginResult>& handler) override {
    ConnectRetEvents.Add(handler);
  }
  void remove_ConnectRetEvents(const OnResult<ZyqLoginResult>& handler) override {
    ConnectRetEvents.Remove(handler);
  }
  void add_QrCodeRetEvents(const OnResult<ZyqQrCodeResult>& handler) override {
    QrCodeRetEvents.Add(handler);
  }
  void remove_QrCodeRetEvents(const OnResult<ZyqQrCodeResult>& handler) override {
    QrCodeRetEvents.Remove(handler);
  }
  void add_IDTokenEvents(const OnResult<ZyqIDTokenResult>& handler) override {
    IDTokenEvents.Add(handler);
  }
  void remove_IDTokenEvents(const OnResult<ZyqIDTokenResult>& handler) override {
    IDTokenEvents.Remove(handler);
  }

  // Returns nothing, so add the handler to LoginResultEvents before calling, or a quick answer
  // could find the list empty.
  void Login(const Text& channel, const Text& permissions, const Text& subChannel,
             const Text& extraJson) override;
  void Logout(const Text& channel, const Text& subChannel, bool channelOnly) override;
  void Bind(const Text& channel, const Text& permissions, const Text& subChannel,
            const Text& extraJson) override;
  // Gives the SDK's login result at once instead of through an event; each call makes a new
  // conversion.
  Ref<ZyqLoginResult> GetAccountResult() override;
  void AutoLogin() override;
  bool SwitchUser(bool useLaunchUser) override;
  void QueryUserInfo() override;
  void LoginWithConfirmCode(int32_t actionType, const Text& confirmcode,
                            const Text& extraJson) override;
  void ResetGuest() override;
  // `type` has no effect in this implementation; only `extraJson` reaches the SDK.
  void LaunchAccountUI(int32_t type, const Text& extraJson) override;
  // The account must be present, because its type is derived from it. An absent one raises
  // ArgumentError in the caller instead of an event, as in the other methods that go through
  // GetAccountType.
  void QueryVerifyCodeStatus(const Text& account, const Text& verifyCode, int32_t codeType,
                             const Text& areaCode, const Text& extraJson, const Text& channel,
                             const Text& langType) override;
  void QueryRegisterStatus(const Text& channel, const Text& account, const Text& langType,
                           const Text& areaCode, const Text& extraJson) override;
  void QueryReceiveEmail(const Text& channel, const Text& account, const Text& langType,
                         const Text& areaCode, const Text& extraJson) override;
  // Both accounts must be present. The verify code belongs to the new account; the old one is
  // proved by `password`.
  void ModifyAccountWithPassword(const Text& oldAccount, const Text& oldPhoneAreaCode,
                                 const Text& password, const Text& newAccount,
                                 const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
                                 const Text& channel, const Text& langType,
                                 const Text& extraJson) override;
  // Needs two codes, one for each account, and both are turned into numbers before the SDK is
  // called.
  void ModifyAccountWithVerifyCode(const Text& oldAccount, const Text& oldAccountVerifyCode,
                                   const Text& oldPhoneAreaCode, const Text& newAccount,
                                   const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
                                   const Text& channel, const Text& langType,
                                   const Text& extraJson) override;
  void RequestVerifyCode(const Text& account, int32_t codeType, const Text& channel,
                         const Text& langType, const Text& areaCode,
                         const Text& extraJson) override;
  // `oldPassword` comes before `newPassword` here, with the area code between them, and all three
  // are Text, so check the order at each call.
  void ResetPasswordWithOldPassword(const Text& account, const Text& oldPassword,
                                    const Text& phoneAreaCode, const Text& newPassword,
                                    const Text& channel, const Text& langType,
                                    const Text& extraJson) override;
  // Has the same seven Text parameters as the old-password variant; only the second one differs in
  // meaning, a code instead of a password. Choosing the wrong method would therefore compile.
  void ResetPasswordWithVerifyCode(const Text& account, const Text& verifyCode,
                                   const Text& phoneAreaCode, const Text& newPassword,
                                   const Text& channel, const Text& langType,
                                   const Text& extraJson) override;
  // Answers through AccountEvents that it is not supported; CanBind is the method that reaches the
  // SDK.
  void QueryCanBind(int32_t channelid, int32_t accountPlatType, const Text& account,
                    const Text& phoneAreaCode, const Text& extraJson) override;
  void QueryBindInfo() override;
  void QueryAccountProfile() override;
  void SetAccountInfo(const Text& channel, int32_t channelId, const Text& langType,
                      int32_t accountPlatType, const Text& extraJson) override;
  void Register(const Text& account, const Text& password, const Text& verifyCode,
                const Text& phoneAreaCode, Ref<ZyqAccountProfile> userProfile,
                const Text& extraJson) override;
  void ModifyProfile(Ref<ZyqAccountProfile> profileJson) override;
  void QueryDataProtectionAcceptance() override;
  void ModifyDataProtectionAcceptance(const Text& tos_ver, const Text& pp_ver) override;
  void QueryIDToken() override;
  // Returns an empty reference in this implementation and raises no event, so test the result
  // before reading it.
  Ref<ZyqIDTokenResult> GetIDTokenResult() override;
  void QueryUserNameStatus(const Text& userName) override;
  void LoginWithMappedChannel(const Text& channel, const Text& permission,
                              const Text& extraJson) override;
  void BuildMapWithLoggedinChannel() override;
  void QueryLegalDocumentsAcceptedVersion() override;
  void ModifyLegalDocumentsAcceptedVersion(const Text& version) override;
  void Unbind(int32_t channelId, const Text& uid, const Text& extraJson) override;
  void LoginWithPassword(const Text& channel, const Text& account, const Text& password,
                         const Text& phoneAreaCode, const Text& permissionList) override;
  void LoginWithVerifyCode(const Text& channel, const Text& account, const Text& password,
                           const Text& verifyCode, const Text& phoneAreaCode,
                           const Text& permissionList) override;
  // Returns nothing and raises no event here, so code that waits for an answer would wait forever.
  // SetAccountInfo, RequestAccountInfo, RequestBindDataForAccount and RequestGetRecentLoginDays
  // behave the same way.
  void RevokeChannelToken() override;
  void CancelAccountDeletion() override;
  void ModifyAccountWithLoginState(const Text& oldPhoneAreaCode, const Text& newAccount,
                                   const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
                                   const Text& extraJson) override;
  void GenerateTransferCode(const Text& password) override;
  void QueryTransferCode() override;
  void TransferAccount(const Text& transferCode, const Text& password) override;
  void LoginWithConfirmCodeForMail(const Text& channel, const Text& confirmcode,
                                   const Text& extraJson) override;
  void RequestAccountInfo(const Text& extraJson) override;
  void RequestBindDataForAccount(const Text& uid, const Text& token,
                                 const Text& extraJson) override;
  void RequestGetRecentLoginDays(const Text& recentDay, const Text& extraJson) override;
  void CanBind(const Text& channel, const Text& channelInfo, const Text& extraJson) override;
  void Connect(const Text& channel, const Text& permissions, const Text& subChannel,
               const Text& extraJson) override;
  void Unconnect(const Text& channel) override;
  // Pairs with Connect as GetAccountResult does with Login, reading the connect result directly.
  Ref<ZyqLoginResult> GetConnectRet() override;
  void BindUI(const Text& extraJson) override;
  // Does not clear what it reads; call ClearWakeUpAccountRet once the result has been handled.
  Ref<ZyqLoginResult> GetWakeUpAccountRet() override;
  void ClearWakeUpAccountRet() override;
  void Check(const Text& channel, const Text& permissions, const Text& subChannel,
             const Text& extraJson) override;
  void CheckLogin(const Text& channel, const Text& permissions, const Text& subChannel,
                  const Text& extraJson) override;
  void BindWithConfirmCode(const Text& confirmCode, int32_t channelID,
                           const Text& extraJson) override;
  void CheckUniversalLink(const Text& channel, const Text& subChannel,
                          const Text& extraJson) override;
  void ChannelPermissionAuth(const Text& channel, const Text& permissions, const Text& subChannel,
                             const Text& extraJson) override;
  // An empty operation in this implementation, present because the interface requires it.
  void SetInstallChannel(const Text& channel) override;
  // Also empty: the single instance, its lists and its SDK subscriptions all remain, so the
  // service can still be used afterwards.
  void UnInstall() override;
  /// 1 for an e-mail address (it holds "@"), else 2 for a phone number; an absent account is an
  /// argument error.
  static int32_t GetAccountType(const Text& account);

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkAccountService();
};

}  // namespace Zyq::Pelk
