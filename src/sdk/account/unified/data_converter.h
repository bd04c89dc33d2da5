#pragma once

#include <cstdint>

#include "sdk/account/pelk_crash.h"
#include "sdk/account/pelk_results.h"
#include "sdk/account/pelk_service_records.h"
#include "sdk/account/pelk_services.h"
#include "sdk/account/pelk_social_records.h"
#include "sdk/account/pelk_vocabulary.h"
#include "sdk/account/unified/zyq_constants.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_results.h"

/// Copies the account SDK's records into the unified ones and the unified requests into the
/// account SDK's, and maps method ids, screen types and crash levels. Unified members that the
/// account SDK does not deliver get fixed values. An absent record gives an absent one, except
/// for local notifications, which must be given; a list that a result needs and lacks fails the
/// conversion. Stateless; any thread.
namespace Zyq::Pelk {

namespace Sdk = Nimbra::Pelk;

class DataConverter {
 public:
  static ZyqMethodID ConvertToZyq(Sdk::PelkMethodNameID id);
  static Ref<ZyqLoginResult> ConvertToZyq(Ref<Sdk::PelkLoginRet> ret);
  static Ref<ZyqAccountResult> ConvertToZyq(Ref<Sdk::PelkAccountRet> ret);
  static Ref<ZyqExtendResult> ConvertToZyq(Ref<Sdk::PelkExtendRet> ret);
  static Ref<ZyqFriendResult> ConvertToZyq(Ref<Sdk::PelkFriendRet> ret);
  static Ref<Sdk::PelkFriendReqInfo> ConvertToPelk(Ref<ZyqFriendReqInfo> info);
  static Ref<ZyqFriendReqInfo> ConvertToZyq(Ref<Sdk::PelkFriendReqInfo> info);
  static Ref<ZyqNoticeRet> ConvertToZyq(Ref<Sdk::PelkNoticeRet> ret);
  static Ref<ZyqNoticeInfo> ConvertToZyq(Ref<Sdk::PelkNoticeInfo> notice);
  static Ref<ZyqNoticePictureInfo> ConvertToZyq(Ref<Sdk::PelkNoticePictureInfo> picture);
  static Ref<ZyqNoticeTextInfo> ConvertToZyq(Ref<Sdk::PelkNoticeTextInfo> text);
  static Ref<ZyqPushResult> ConvertToZyq(Ref<Sdk::PelkPushRet> ret);
  static Ref<Sdk::PelkLocalNotification> ConvertToPelk(Ref<ZyqLocalNotification> notification);
  static Ref<ZyqLocalNotification> ConvertToZyq(Ref<Sdk::PelkLocalNotification> notification);
  static Ref<ZyqToolsResult> ConvertToZyq(Ref<Sdk::PelkToolsRet> ret);
  static Ref<ZyqToolsFreeFlowInfo> ConvertToZyq(Ref<Sdk::PelkToolsFreeFlowInfo> info);
  static Ref<ZyqToolsFreeFlowResult> ConvertToZyq(Ref<Sdk::PelkToolsFreeFlowRet> ret);
  static Ref<ZyqWebViewRet> ConvertToZyq(Ref<Sdk::PelkWebViewRet> ret);
  /// The base part alone. These two come after the conversions of the derived records, so that
  /// a script's call picks the most specific one.
  static Ref<ZyqBaseResult> ConvertToZyq(Ref<Sdk::PelkBaseRet> ret);
  /// Fills the base part of `baseResult`, or of a new record when it is absent.
  static Ref<ZyqBaseResult> ConvertToZyq(Ref<Sdk::PelkBaseRet> ret, Ref<ZyqBaseResult> baseResult);
  /// Levels 1 to 5 keep their number; any other is silent.
  static Sdk::PelkCrashLevel getLevel(int32_t level);
  /// The unified screen type numbers landscape 2 and portrait 3, the reverse of the account
  /// SDK's orientation; anything else is automatic.
  static Sdk::PelkWebViewOrientation ConvertToPelk(int32_t type);
};

}  // namespace Zyq::Pelk
