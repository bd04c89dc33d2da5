#include "sdk/account/unified/service_support.h"

#include "base/strings.h"

namespace Zyq::Pelk {

void WarnNotSupported() { Sdk::PelkLog::Log("Waring : function not support"); }

int32_t Number(const Text& text, std::string_view name) {
  if (!text) throw ArgumentError(fmt::format("{} cannot be null", name));
  try {
    return Strings::Parse<int32_t>(*text);
  } catch (const Error&) {
    // Without the text itself: it may be a code that the player received.
    throw FormatError(fmt::format("{} is not a decimal 32-bit number", name));
  }
}

}  // namespace Zyq::Pelk
