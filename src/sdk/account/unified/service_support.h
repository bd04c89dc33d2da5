#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "sdk/account/pelk_log.h"
#include "sdk/account/unified/data_converter.h"
#include "sdk/account/unified/zyq_constants.h"
#include "sdk/account/unified/zyq_record.h"

/// What the nine unified services share: the one routine that turns an account SDK result into a
/// unified one and raises it, the one answer to an operation that the account SDK lacks, and the
/// argument rules of the account operations. Helpers of the services only; scripts do not see
/// them.
namespace Zyq::Pelk {

/// Logs "Waring : function not support".
void WarnNotSupported();

/// Converts `ret`, logs `logText` and the result's debug text, and raises `event` with it; without
/// a subscriber it logs `errorText` instead. A subscriber's failure is logged with its stack trace
/// and ends the raise; a conversion failure passes to the account SDK module that raised.
template <class Record, class SdkRecord, class Raise>
auto Forward(const Ref<SdkRecord>& ret, std::string_view logText, const Raise& event,
             std::string_view errorText) {
  const Ref<Record> result = DataConverter::ConvertToZyq(ret);
  Sdk::PelkLog::Log(std::string(logText) + (result ? result->ToString() : std::string()));
  using Answer = decltype(event(result));
  if (!event) {
    Sdk::PelkLog::LogError(std::string(errorText));
    return Answer();
  }
  try {
    return event(result);
  } catch (const std::exception& failure) {
    Sdk::PelkLog::LogError(StackTraceOf(failure));
    return Answer();
  }
}

/// The answer to an operation that the account SDK lacks: the warning, then, when anybody
/// listens, at once a result with `NOT_SUPPORT` that names the operation. A subscriber's failure
/// passes to the caller.
template <class Record>
void NotSupported(const OnResultHandler<Record>& event, ZyqMethodID id, std::string_view service,
                  std::string_view operation) {
  WarnNotSupported();
  if (!event) return;
  const Ref<Record> result = New<Record>();
  result->MethodId = static_cast<int32_t>(id);
  result->RetCode = ZyqErrorCode::NOT_SUPPORT;
  result->RetMsg = fmt::format("{}.{} is not support", service, operation);
  event(result);
}

/// A verify code or region as a decimal 32-bit number; a format error for any other text and an
/// argument error for an absent one.
int32_t Number(const Text& text, std::string_view name);

}  // namespace Zyq::Pelk
