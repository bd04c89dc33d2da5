/*
 * Adapts the unified account interface to the account SDK. Calls go down to PelkLogin or
 * PelkAccount, and answers come back through four SDK events that the constructor subscribes to
 * and passes on to this object's handler lists. The calls to PelkAccount first derive an account
 * type, and where needed numeric codes, from the caller's text. An operation without an SDK match
 * either answers on one of the same lists through NotSupported or just calls WarnNotSupported. The
 * first get_Instance call sets up the subscriptions, so it has to come before results can be
 * passed on.
 */
#include "sdk/account/unified/pelk_account_service.h"

#include "sdk/account/pelk_login.h"
#include "sdk/account/unified/service_support.h"

namespace Zyq::Pelk {

namespace {

using Sdk::PelkAccount;
using Sdk::PelkLogin;
using Id = ZyqMethodID;

// Given to each NotSupported call together with the method's name. It holds the name of the
// interface, not of this class.
constexpr std::string_view kService = "IAccountService";
// Verify types of the account SDK's Modify and ResetPassword.
constexpr int32_t kByVerifyCode = 1;
// The values 1 and 2 are also the results of GetAccountType, and both kinds travel as int32_t in
// the same SDK calls, so swapping them still compiles. A password change for an e-mail account,
// for example, sends 2 as the verify type and 1 as the account type.
constexpr int32_t kByPassword = 2;
// Fills the verify-code argument when a password proves the request, because an int32_t argument
// cannot be left absent.
constexpr int32_t kNoVerifyCode = -1;

// The old and the new code of one request are both converted under the name "verifyCode", so that
// name alone does not tell which of the two was meant.
int32_t Code(const Text& text) { return Number(text, "verifyCode"); }

}  // namespace

// Each lambda below copies `self`, so it holds its own reference after this local one is gone.
// UnInstall does not remove these subscriptions.
PelkAccountService::PelkAccountService() {
  // The handlers keep the service: it lives as long as the process.
  const Ref<PelkAccountService> self = RefTo(this);
  // The template argument picks the unified record that the SDK's record becomes; the last text is
  // for the case that no handler has been added to the list.
  PelkLogin::LoginBaseRetEvent.Add([self](Ref<Sdk::PelkBaseRet> ret) {
    Forward<ZyqBaseResult>(ret, "OnZyqLoginBaseRet json= ", self->LoginBaseResultEvents,
                           "No callback for ZyqLoginBaseRetEvent !");
  });
  PelkLogin::LoginRetEvent.Add([self](Ref<Sdk::PelkLoginRet> ret) {
    Forward<ZyqLoginResult>(ret, "OnZyqLoginRet json= ", self->LoginResultEvents,
                            "No callback for ZyqLoginRetEvent !");
  });
  // Connecting uses the same SDK and unified record types as signing in. Only the event and the
  // target list keep the two apart, so passing LoginResultEvents here would compile and deliver
  // connect results to login handlers.
  PelkLogin::ConnectRetEvent.Add([self](Ref<Sdk::PelkLoginRet> ret) {
    Forward<ZyqLoginResult>(ret, "OnZyqConnectRet json= ", self->ConnectRetEvents,
                            "No callback for ZyqConnectRetEvent !");
  });
  // This is the one subscription on PelkAccount; the other three are on PelkLogin. Answers to the
  // verify-code, register-status, modify and reset calls that arrive by this event end up in
  // AccountEvents, not in the login lists.
  PelkAccount::AccountEvent.Add([self](Ref<Sdk::PelkAccountRet> ret) {
    Forward<ZyqAccountResult>(ret, "OnZyqAccountRet json = ", self->AccountEvents,
                              "No callback for ZyqAccountEvent!");
  });
}

// A static local is initialised once even when several threads arrive together, so the
// constructor's subscriptions are made a single time. A second instance would have its own empty
// lists and its own subscriptions.
Ref<PelkAccountService> PelkAccountService::get_Instance() {
  static const Ref<PelkAccountService> instance(new PelkAccountService());
  return instance;
}

// Looks for "@" anywhere in the text and checks nothing else: "a@b" gives 1, "5550100" gives 2,
// and a present but empty text also gives 2. Absence is tested first because `find` needs a text
// to read.
int32_t PelkAccountService::GetAccountType(const Text& account) {
  if (!account) throw ArgumentError("account cannot be null");
  return account->find('@') != std::string::npos ? 1 : 2;
}

void PelkAccountService::Login(const Text& channel, const Text& permissions, const Text& subChannel,
                               const Text& extraJson) {
  PelkLogin::Login(channel, permissions, subChannel, extraJson);
}

// The three arguments go on unchanged; `channelOnly` is interpreted by the SDK, not here.
void PelkAccountService::Logout(const Text& channel, const Text& subChannel, bool channelOnly) {
  PelkLogin::Logout(channel, subChannel, channelOnly);
}

void PelkAccountService::Bind(const Text& channel, const Text& permissions, const Text& subChannel,
                              const Text& extraJson) {
  PelkLogin::Bind(channel, permissions, subChannel, extraJson);
}

// Reads the SDK's login result and converts it anew on each call. Nothing is cached here, so the
// service keeps no copy that could grow stale.
Ref<ZyqLoginResult> PelkAccountService::GetAccountResult() {
  return DataConverter::ConvertToZyq(PelkLogin::GetLoginRet());
}

void PelkAccountService::AutoLogin() { PelkLogin::AutoLogin(); }

// The returned flag is the SDK's own answer. It is separate from the login events, which arrive
// through the constructor's handlers.
bool PelkAccountService::SwitchUser(bool useLaunchUser) {
  return PelkLogin::SwitchUser(useLaunchUser);
}

void PelkAccountService::QueryUserInfo() { PelkLogin::QueryUserInfo(); }

void PelkAccountService::LoginWithConfirmCode(int32_t actionType, const Text& confirmcode,
                                              const Text& extraJson) {
  PelkLogin::LoginWithConfirmCode(actionType, confirmcode, extraJson);
}

void PelkAccountService::ResetGuest() { PelkLogin::ResetGuest(); }

// The first argument, the interface's `type`, is not read: whatever number is passed, the same
// LoginUI call is made with `extraJson` alone.
void PelkAccountService::LaunchAccountUI(int32_t, const Text& extraJson) {
  PelkLogin::LoginUI(extraJson);
}

// The parameter order differs from the SDK's: here the account comes first and the channel sixth,
// while GetVerifyCodeStatus wants the channel first and the language before the area code. Several
// of these are Text, so a mix-up would not be caught by the compiler.
void PelkAccountService::QueryVerifyCodeStatus(const Text& account, const Text& verifyCode,
                                               int32_t codeType, const Text& areaCode,
                                               const Text& extraJson, const Text& channel,
                                               const Text& langType) {
  // Deriving the type first means that an absent account throws ArgumentError before the code is
  // converted and before the SDK is called.
  const int32_t type = GetAccountType(account);
  const int32_t code = Code(verifyCode);
  PelkAccount::GetVerifyCodeStatus(channel, account, type, code, codeType, langType, areaCode,
                                   extraJson);
}

// An absent account throws out of this call, so the SDK is not asked and no answer should be
// awaited on AccountEvents.
void PelkAccountService::QueryRegisterStatus(const Text& channel, const Text& account,
                                             const Text& langType, const Text& areaCode,
                                             const Text& extraJson) {
  PelkAccount::GetRegisterStatus(channel, account, GetAccountType(account), langType, areaCode,
                                 extraJson);
}

void PelkAccountService::QueryReceiveEmail(const Text& channel, const Text& account,
                                           const Text& langType, const Text& areaCode,
                                           const Text& extraJson) {
  PelkAccount::GetReceiveEmail(channel, account, GetAccountType(account), langType, areaCode,
                               extraJson);
}

// The old account is proved by its password, so only the new account brings a verify code. Both
// account types are derived separately, which allows a change from one kind to the other.
void PelkAccountService::ModifyAccountWithPassword(
    const Text& oldAccount, const Text& oldPhoneAreaCode, const Text& password,
    const Text& newAccount, const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
    const Text& channel, const Text& langType, const Text& extraJson) {
  // C++ leaves the evaluation order of function arguments open. Separate locals fix it, so with
  // several bad inputs the old account is always the first to fail.
  const int32_t oldType = GetAccountType(oldAccount);
  const int32_t newCode = Code(newAccountVerifyCode);
  const int32_t newType = GetAccountType(newAccount);
  // Moving from "a@b" to "5550100" sends verify type 2, old type 1, old code -1, the converted new
  // code and new type 2. Note that the new area code comes before the language and the old area
  // code after it.
  PelkAccount::Modify(channel, kByPassword, oldAccount, oldType, kNoVerifyCode, newCode, password,
                      newAccount, newType, newPhoneAreaCode, langType, oldPhoneAreaCode, extraJson);
}

// Here both accounts bring a code: the old one's takes the place of the password as proof, and the
// new one's is sent as in the password variant.
void PelkAccountService::ModifyAccountWithVerifyCode(
    const Text& oldAccount, const Text& oldAccountVerifyCode, const Text& oldPhoneAreaCode,
    const Text& newAccount, const Text& newAccountVerifyCode, const Text& newPhoneAreaCode,
    const Text& channel, const Text& langType, const Text& extraJson) {
  const int32_t oldType = GetAccountType(oldAccount);
  const int32_t oldCode = Code(oldAccountVerifyCode);
  const int32_t newCode = Code(newAccountVerifyCode);
  const int32_t newType = GetAccountType(newAccount);
  // The empty text fills the password position, which this mode does not use. The verify type 1
  // tells the SDK which proof to take.
  PelkAccount::Modify(channel, kByVerifyCode, oldAccount, oldType, oldCode, newCode, "", newAccount,
                      newType, newPhoneAreaCode, langType, oldPhoneAreaCode, extraJson);
}

// `codeType` and the derived account type are neighbouring integers in the SDK call, so their
// order matters: the code type goes first.
void PelkAccountService::RequestVerifyCode(const Text& account, int32_t codeType,
                                           const Text& channel, const Text& langType,
                                           const Text& areaCode, const Text& extraJson) {
  PelkAccount::RequestVerifyCode(channel, account, codeType, GetAccountType(account), langType,
                                 areaCode, extraJson);
}

// The SDK call takes the new password before the old one, the reverse of this method's parameters.
// Both are Text, so swapping them would compile.
void PelkAccountService::ResetPasswordWithOldPassword(const Text& account, const Text& oldPassword,
                                                      const Text& phoneAreaCode,
                                                      const Text& newPassword, const Text& channel,
                                                      const Text& langType, const Text& extraJson) {
  PelkAccount::ResetPassword(channel, kByPassword, account, newPassword, oldPassword,
                             GetAccountType(account), kNoVerifyCode, langType, phoneAreaCode,
                             extraJson);
}

// The code replaces the old password, which is sent as an empty text. Type and code are worked out
// beforehand, so an absent account fails before the code is looked at.
void PelkAccountService::ResetPasswordWithVerifyCode(const Text& account, const Text& verifyCode,
                                                     const Text& phoneAreaCode,
                                                     const Text& newPassword, const Text& channel,
                                                     const Text& langType, const Text& extraJson) {
  const int32_t type = GetAccountType(account);
  const int32_t code = Code(verifyCode);
  PelkAccount::ResetPassword(channel, kByVerifyCode, account, newPassword, "", type, code, langType,
                             phoneAreaCode, extraJson);
}

// The arguments are unnamed because none is read. The answer goes to AccountEvents, where a caller
// would wait for an account query, so the request does not end in silence.
void PelkAccountService::QueryCanBind(int32_t, int32_t, const Text&, const Text&, const Text&) {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_QUERY_CAN_BIND, kService, "QueryCanBind");
}

void PelkAccountService::QueryBindInfo() {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_QUERY_BIND_INFO, kService, "QueryBindInfo");
}

void PelkAccountService::QueryAccountProfile() {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_QUERY_ACCOUNT_PROFILE, kService,
               "QueryAccountProfile");
}

// WarnNotSupported is given neither a handler list nor a method id, so a caller must not wait for
// an event after this call.
void PelkAccountService::SetAccountInfo(const Text&, int32_t, const Text&, int32_t, const Text&) {
  WarnNotSupported();
}

// The refusal goes to LoginResultEvents, not AccountEvents, so a caller that registers a user has
// to listen on the login list.
void PelkAccountService::Register(const Text&, const Text&, const Text&, const Text&,
                                  Ref<ZyqAccountProfile>, const Text&) {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_REGISTER, kService, "Register");
}

void PelkAccountService::ModifyProfile(Ref<ZyqAccountProfile>) {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_MODIFY_PROFILE, kService, "ModifyProfile");
}

void PelkAccountService::QueryDataProtectionAcceptance() {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_QUERY_DATA_PROTECTION_ACCEPTANCE, kService,
               "QueryDataProtectionAcceptance");
}

void PelkAccountService::ModifyDataProtectionAcceptance(const Text&, const Text&) {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_MODIFY_DATA_PROTECTION_ACCEPTANCE, kService,
               "ModifyDataProtectionAcceptance");
}

// The refusal made here is raised on IDTokenEvents, the list typed for this query, while
// GetIDTokenResult below raises no event.
void PelkAccountService::QueryIDToken() {
  NotSupported(IDTokenEvents, Id::ZYQ_ACCOUNT_QUERY_TOKEN_ID, kService, "QueryIDToken");
}

// Returns an empty reference, so callers have to test the result before using it.
Ref<ZyqIDTokenResult> PelkAccountService::GetIDTokenResult() {
  WarnNotSupported();
  return {};
}

void PelkAccountService::QueryUserNameStatus(const Text&) {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_QUERY_USER_NAME_STATUS, kService,
               "QueryUserNameStatus");
}

void PelkAccountService::LoginWithMappedChannel(const Text&, const Text&, const Text&) {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_LOGIN_WITH_MAPPED_CHANNEL, kService,
               "LoginWithMappedChannel");
}

void PelkAccountService::BuildMapWithLoggedinChannel() {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_BUILD_MAP_WITH_LOGIN_CHANNEL, kService,
               "BuildMapWithLoggedinChannel");
}

// Answers on LoginResultEvents, whereas the matching modify call below answers on
// LoginBaseResultEvents. A caller that uses both needs a handler on each list.
void PelkAccountService::QueryLegalDocumentsAcceptedVersion() {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_QUERY_LEGAL_DOCUMENTS, kService,
               "QueryLegalDocumentsAcceptedVersion");
}

void PelkAccountService::ModifyLegalDocumentsAcceptedVersion(const Text&) {
  NotSupported(LoginBaseResultEvents, Id::ZYQ_ACCOUNT_MODIFY_LEGAL_DOCUMENTS, kService,
               "ModifyLegalDocumentsAcceptedVersion");
}

void PelkAccountService::Unbind(int32_t, const Text&, const Text&) {
  NotSupported(LoginBaseResultEvents, Id::ZYQ_ACCOUNT_UNBIND, kService, "Unbind");
}

// Shares its method id with LoginWithVerifyCode, so a handler cannot tell the two refusals apart
// by that id alone.
void PelkAccountService::LoginWithPassword(const Text&, const Text&, const Text&, const Text&,
                                           const Text&) {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_LOGIN, kService, "LoginWithPassword");
}

void PelkAccountService::LoginWithVerifyCode(const Text&, const Text&, const Text&, const Text&,
                                             const Text&, const Text&) {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_LOGIN, kService, "LoginWithVerifyCode");
}

void PelkAccountService::RevokeChannelToken() { WarnNotSupported(); }

void PelkAccountService::CancelAccountDeletion() {
  NotSupported(LoginBaseResultEvents, Id::ZYQ_ACCOUNT_CANCEL_ACCOUNT_DELETION, kService,
               "CancelAccountDeletion");
}

void PelkAccountService::ModifyAccountWithLoginState(const Text&, const Text&, const Text&,
                                                     const Text&, const Text&) {
  NotSupported(AccountEvents, Id::ZYQ_ACCOUNT_MODIFY_ACCOUNT, kService,
               "ModifyAccountWithLoginState");
}

void PelkAccountService::GenerateTransferCode(const Text&) {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_GENERATE_TRANSFER_CODE, kService,
               "GenerateTransferCode");
}

void PelkAccountService::QueryTransferCode() {
  NotSupported(LoginResultEvents, Id::ZYQ_ACCOUNT_QUERY_TRANSFER_CODE, kService,
               "QueryTransferCode");
}

// Answers on LoginBaseResultEvents, unlike the two transfer-code methods above, which use
// LoginResultEvents.
void PelkAccountService::TransferAccount(const Text&, const Text&) {
  NotSupported(LoginBaseResultEvents, Id::ZYQ_ACCOUNT_TRANSFER_ACCOUNT, kService,
               "TransferAccount");
}

void PelkAccountService::LoginWithConfirmCodeForMail(const Text&, const Text&, const Text&) {
  WarnNotSupported();
}

void PelkAccountService::RequestAccountInfo(const Text&) { WarnNotSupported(); }

void PelkAccountService::RequestBindDataForAccount(const Text&, const Text&, const Text&) {
  WarnNotSupported();
}

void PelkAccountService::RequestGetRecentLoginDays(const Text&, const Text&) { WarnNotSupported(); }

// Goes to the SDK, unlike QueryCanBind, which answers that it is not supported. The two are
// separate operations despite their similar names.
void PelkAccountService::CanBind(const Text& channel, const Text& channelInfo,
                                 const Text& extraJson) {
  PelkLogin::CanBind(channel, channelInfo, extraJson);
}

void PelkAccountService::Connect(const Text& channel, const Text& permissions,
                                 const Text& subChannel, const Text& extraJson) {
  PelkLogin::Connect(channel, permissions, subChannel, extraJson);
}

void PelkAccountService::Unconnect(const Text& channel) { PelkLogin::Unconnect(channel); }

// Reads the connect result, which the SDK keeps apart from the login result that GetAccountResult
// reads.
Ref<ZyqLoginResult> PelkAccountService::GetConnectRet() {
  return DataConverter::ConvertToZyq(PelkLogin::GetConnectRet());
}

void PelkAccountService::BindUI(const Text& extraJson) { PelkLogin::BindUI(extraJson); }

// Only reads and converts the wake-up result; dropping it takes a separate call to
// ClearWakeUpAccountRet, so a caller can read first and clear when it is done.
Ref<ZyqLoginResult> PelkAccountService::GetWakeUpAccountRet() {
  return DataConverter::ConvertToZyq(PelkLogin::GetWakeUpLoginRet());
}

void PelkAccountService::ClearWakeUpAccountRet() { PelkLogin::ClearWakeUpLoginRet(); }

void PelkAccountService::Check(const Text& channel, const Text& permissions, const Text& subChannel,
                               const Text& extraJson) {
  PelkLogin::Check(channel, permissions, subChannel, extraJson);
}

void PelkAccountService::CheckLogin(const Text& channel, const Text& permissions,
                                    const Text& subChannel, const Text& extraJson) {
  PelkLogin::CheckLogin(channel, permissions, subChannel, extraJson);
}

void PelkAccountService::BindWithConfirmCode(const Text& confirmCode, int32_t channelID,
                                             const Text& extraJson) {
  PelkLogin::BindWithConfirmCode(confirmCode, channelID, extraJson);
}

void PelkAccountService::CheckUniversalLink(const Text& channel, const Text& subChannel,
                                            const Text& extraJson) {
  PelkLogin::CheckUniversalLink(channel, subChannel, extraJson);
}

void PelkAccountService::ChannelPermissionAuth(const Text& channel, const Text& permissions,
                                               const Text& subChannel, const Text& extraJson) {
  PelkLogin::ChannelPermissionAuth(channel, permissions, subChannel, extraJson);
}

// Does nothing and gives no warning or event, so a caller sees no sign that the channel was
// ignored.
void PelkAccountService::SetInstallChannel(const Text&) {}

// Leaves the handler lists and the SDK subscriptions as they are, so handlers that were added stay
// in place after this call.
void PelkAccountService::UnInstall() {}

}  // namespace Zyq::Pelk
