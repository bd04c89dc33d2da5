/*
 * Holds constants and two handler types; nothing here computes. The values are matched against
 * what the library sends or expects, so changing a number or a spelling breaks the match without
 * any compile error. Method ids say which operation a result belongs to, and error codes say how
 * it ended.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "reflect/object.h"

/// The words that every part of the account binding shares: the method id of each result, the
/// channel names and the result codes. The numbers and texts are the library's own.
namespace Nimbra::Pelk {

// Ids are grouped by feature, and dividing by 100 gives the group: PELK_GROUP_JOIN, 315, gives 3,
// and PELK_LBS_GETNEARBY, 1213, gives 12. The numbering has gaps, such as 122, 130 and 135, so do
// not loop over a range. An id outside this list can still be cast to the enum, because its
// underlying type is fixed, so a switch needs a default branch.
enum class PelkMethodNameID : int32_t {
  PELK_METHODNAMEID_UNDEFINE = 0,
  PELK_INIT = 101,
  PELK_LOGIN_AUTOLOGIN = 111,
  PELK_LOGIN_LOGIN = 112,
  PELK_LOGIN_BIND = 113,
  PELK_LOGIN_GETLOGINRESULT = 114,
  PELK_LOGIN_SWITCHUSER = 115,
  PELK_LOGIN_QUERYUSERINFO = 116,
  PELK_LOGIN_LOGOUT = 117,
  PELK_LOGIN_LOGINWITHCONFIRMCODE = 118,
  PELK_LOGIN_WAKEUP = 119,
  PELK_LOGIN_SCHEME = 120,
  PELK_LOGIN_RESETGUEST = 121,
  PELK_LOGIN_LOGINUI = 123,
  PELK_LOGIN_CONNECT = 124,
  PELK_LOGIN_UNCONNECT = 125,
  PELK_LOGIN_GETCONNECTRESULT = 126,
  PELK_LOGIN_BINDUI = 127,
  PELK_LOGIN_CANBIND = 128,
  PELK_LOGIN_QRCODE = 129,
  PELK_LOGIN_CHECK_UL = 131,
  PELK_LOGIN_CHECK_AND_LOGIN = 132,
  PELK_LOGIN_CHECK = 133,
  PELK_LOGIN_BIND_WITH_CONFIRMCODE = 134,
  // The permission ids sit in the same hundred as the login ids, and so does PELK_INIT, so a test
  // for 1xx does not mean login alone.
  PELK_PERMISSION_AUTH = 136,
  PELK_CHANNEL_PERMISSION_AUTH = 137,
  PELK_FRIEND_SHARE = 211,
  PELK_FRIEND_SEND_MESSAGE = 212,
  PELK_FRIEND_QUERY_FRIEND = 213,
  PELK_FRIEND_ADD_FRIEND = 214,
  PELK_GROUP_CREATE = 311,
  PELK_GROUP_BIND = 312,
  PELK_GROUP_GET_GROUP_LIST = 313,
  PELK_GROUP_GET_GROUP_STATE = 314,
  PELK_GROUP_JOIN = 315,
  PELK_GROUP_UNBIND = 316,
  PELK_GROUP_REMIND_TO_BIND = 317,
  PELK_GROUP_SEND_GROUP_MESSAGE = 318,
  PELK_GROUP_GET_GROUP_RELATION = 319,
  PELK_WEBVIEW_CLOSE = 411,
  PELK_WEBVIEW_GET_ENCODE_URL = 412,
  PELK_WEBVIEW_JS_CALL = 413,
  PELK_WEBVIEW_JS_SHARE = 414,
  PELK_WEBVIEW_JS_SEND_MESSAGE = 415,
  PELK_EMBEDDED_WEBVIEW_PROGRESS = 416,
  PELK_WEBVIEW_OPEN_URL = 417,
  PELK_PUSH_REGISTER_PUSH = 511,
  PELK_PUSH_UNREGISTER_PUSH = 512,
  PELK_PUSH_SET_TAG = 513,
  PELK_PUSH_DELETE_TAG = 514,
  PELK_PUSH_ADD_LOCAL_NOTIFICATION = 515,
  PELK_PUSH_CLEAR_LOCAL_NOTIFICATION = 516,
  PELK_PUSH_NOTIFICAITON_CALLBACK = 517,
  // PelkError has entries with nearly the same names but other numbers: showing is 518 here and
  // 1402 there, clicking is 519 here and 1401 there. Compare each only with its own kind of field.
  PELK_PUSH_NOTIFICATION_SHOW = 518,
  PELK_PUSH_NOTIFICATION_CLICK = 519,
  PELK_PUSH_SET_ACCOUNT = 520,
  PELK_PUSH_DELETE_ACCOUNT = 521,
  PELK_NOTICE_LOAD_DATA = 611,
  PELK_GAME_SETUP = 711,
  PELK_GAME_SHOW_LEADER_BOARD = 712,
  PELK_GAME_SET_SCORE = 713,
  PELK_GAME_SHOW_ACHIEVEMENT = 714,
  PELK_GAME_UNLOCK_ACHIEVE = 715,
  PELK_TOOLS_OPEN_DEEPLINK = 911,
  PELK_TOOLS_CONVERT_SHORT_URL = 912,
  PELK_TOOLS_FREE_FLOW = 913,
  PELK_TOOLS_RECOVER_GUEST = 914,
  PELK_CRASH_CALLBACK_EXTRA_DATA = 1011,
  PELK_CRASH_CALLBACK_EXTRA_MESSAGE = 1012,
  PELK_EXTEND = 1111,
  PELK_LBS_GETLOCATION = 1211,
  PELK_LBS_CLEARLOCATION = 1212,
  PELK_LBS_GETNEARBY = 1213,
  PELK_LBS_GETIPINFO = 1214,
  PELK_ACCOUNT_VERIFY_CODE = 1311,
  PELK_ACCOUNT_RESET_PASSWORD = 1312,
  PELK_ACCOUNT_MODIFY = 1313,
  PELK_ACCOUNT_LOGIN_WITH_CODE = 1314,
  PELK_ACCOUNT_REGISTER_STATUS = 1315,
  PELK_ACCOUNT_VERIFY_CODE_STATUS = 1316,
  PELK_ACCOUNT_GET_RECEIVE_EMAIL = 1317,
  PELK_ACCOUNT_VERIFY_PASSWORD = 1318,
};

// These are std::string objects built at program start, so they cannot be switch labels or take
// part in constant expressions. Comparison with them is case-sensitive: "google" does not equal
// Google.
class PelkChannel {
 public:
  inline static const std::string Chirra = "Chirra";
  inline static const std::string Kavo = "Kavo";
  inline static const std::string Guest = "Guest";
  inline static const std::string Facebook = "Facebook";
  inline static const std::string GameCenter = "GameCenter";
  inline static const std::string Google = "Google";
  inline static const std::string Twitter = "Twitter";
  inline static const std::string Apple = "Apple";
  inline static const std::string Line = "Line";
  inline static const std::string Hlx = "Hlx";
  inline static const std::string Firebase = "Firebase";
  inline static const std::string Adjust = "Adjust";
  inline static const std::string AppsFlyer = "AppsFlyer";
  inline static const std::string Lumarc = "Lumarc";
  inline static const std::string Vorel = "Vorel";
  inline static const std::string Rqm = "Rqm";
};

// Plain int32_t constants rather than an enum, so a numeric result code compares with them without
// a cast. Only 0 is success, and INVALID and UNKNOWN are negative, so a test for codes above 0
// would miss both.
class PelkError {
 public:
  static constexpr int32_t INVALID = -1;
  static constexpr int32_t UNKNOWN = -2;
  static constexpr int32_t SUCCESS = 0;
  static constexpr int32_t NO_ASSIGN = 1;
  static constexpr int32_t CANCEL = 2;
  static constexpr int32_t SYSTEM_ERROR = 3;
  static constexpr int32_t NETWORK_ERROR = 4;
  static constexpr int32_t PELK_SERVER_ERROR = 5;
  static constexpr int32_t TIMEOUT = 6;
  static constexpr int32_t NOT_SUPPORT = 7;
  static constexpr int32_t OPERATION_SYSTEM_ERROR = 8;
  static constexpr int32_t NEED_PLUGIN = 9;
  static constexpr int32_t NEED_LOGIN = 10;
  static constexpr int32_t INVALID_ARGUMENT = 11;
  static constexpr int32_t NEED_SYSTEM_PERMISSION = 12;
  static constexpr int32_t NEED_CONFIG = 13;
  static constexpr int32_t SERVICE_REFUSE = 14;
  static constexpr int32_t NEED_INSTALL_APP = 15;
  static constexpr int32_t APP_NEED_UPGRADE = 16;
  static constexpr int32_t INITIALIZE_FAILED = 17;
  static constexpr int32_t EMPTY_CHANNEL = 18;
  static constexpr int32_t FUNCTION_DISABLE = 19;
  static constexpr int32_t NEED_REALNAME = 20;
  static constexpr int32_t REALNAME_FAIL = 21;
  static constexpr int32_t IN_PROGRESS = 22;
  static constexpr int32_t API_DEPRECATED = 23;
  static constexpr int32_t LIBCURL_ERROR = 24;
  static constexpr int32_t FREQUENCY_LIMIT = 25;
  static constexpr int32_t DINED_BY_APP = 26;
  static constexpr int32_t QRCODE_TIMEOUT = 27;
  static constexpr int32_t NEED_POPUP = 28;
  // From here the codes are grouped by feature in hundreds, with gaps such as 1003. These groups
  // are not those of the method ids: friend errors start at 1100, while 1111 is the method id
  // PELK_EXTEND.
  static constexpr int32_t LOGIN_UNKNOWN_ERROR = 1000;
  static constexpr int32_t LOGIN_NO_CACHED_DATA = 1001;
  static constexpr int32_t LOGIN_CACHED_DATA_EXPIRED = 1002;
  static constexpr int32_t LOGIN_KEY_STORE_VERIFY_ERROR = 1004;
  static constexpr int32_t LOGIN_NEED_USER_DATA = 1005;
  static constexpr int32_t LOGIN_CODE_FOR_CONNECT = 1006;
  static constexpr int32_t LOGIN_NEED_USER_DATA_SERVER = 1010;
  static constexpr int32_t LOGIN_URL_USER_LOGIN = 1011;
  static constexpr int32_t LOGIN_NEED_LOGIN = 1012;
  static constexpr int32_t LOGIN_NEED_SELECT_ACCOUNT = 1013;
  static constexpr int32_t LOGIN_ACCOUNT_REFRESH = 1014;
  // The connect codes share the 10xx range with login, so dividing by 100 cannot tell the two
  // apart; 1021 and 1001 both give 10.
  static constexpr int32_t CONNECT_NO_CACHED_DATA = 1021;
  static constexpr int32_t CONNECT_CACHED_DATA_EXPIRED = 1022;
  static constexpr int32_t CONNECT_NO_MATCH_MAIN_OPENID = 1023;
  static constexpr int32_t FRIEND_UNKNOWN_ERROR = 1100;
  static constexpr int32_t GROUP_UNKNOWN_ERROR = 1200;
  static constexpr int32_t NOTICE_UNKNOWN_ERROR = 1300;
  // The three push codes are named for things that happen to a message, not for failures, so code
  // that treats every value except SUCCESS as an error would misread them.
  static constexpr int32_t PUSH_RECEIVER_TEXT = 1400;
  static constexpr int32_t PUSH_NOTIFICATION_CLICK = 1401;
  static constexpr int32_t PUSH_NOTIFICATION_SHOW = 1402;
  static constexpr int32_t WEBVIEW_UNKNOWN_ERROR = 1500;
  static constexpr int32_t INVALID_PASSWORD = 1600;
  // Lies outside the feature ranges, so a lookup by hundreds needs a separate case for it.
  static constexpr int32_t THIRD_ERROR = 9999;
};

/// A subscriber of a result event, and of a crash callback, which answers with a text.
template <class T>
using OnPelkRetEventHandler = Callback<void(Ref<T>)>;
// The std::string return is part of the signature, so a handler must return a text on every path,
// even an empty one; a void handler does not fit this type.
template <class T>
using OnPelkStringRetEventHandler = Callback<std::string(Ref<T>)>;

}  // namespace Nimbra::Pelk
