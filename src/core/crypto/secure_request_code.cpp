#include "core/crypto/secure_request_code.h"

#include "base/date_time.h"
#include "base/deployment.h"
#include "base/error.h"
#include "core/timers/timer_mangager.h"

namespace {

bool HasLength(const std::string& text, size_t length) { return text.size() == length; }

const Deployment::Setting<std::string> kHourKeys("requestCode.hourKeys", [](const std::string& t) {
  return HasLength(t, 24);
});
const Deployment::Setting<std::string> kDayKeys("requestCode.dayKeys", [](const std::string& t) {
  return HasLength(t, 31);
});
const Deployment::Setting<std::string> kMonthKeys("requestCode.monthKeys",
                                                  [](const std::string& t) {
                                                    return HasLength(t, 12);
                                                  });
const Deployment::Setting<std::int32_t> kMultiplier("requestCode.multiplier");
const Deployment::Setting<std::int32_t> kMask("requestCode.mask");

// The UTF-16 code units of a UTF-8 text, as the server hashes them; a malformed byte counts as
// U+FFFD.
template <class Visit>
void ForEachCodeUnit(const std::string& text, Visit visit) {
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t point = 0xFFFD;
    size_t length = 1;
    if (byte < 0x80) {
      point = byte;
    } else if ((byte >> 5) == 6 || (byte >> 4) == 14 || (byte >> 3) == 30) {
      length = (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : 4;
      point = byte & (0x3F >> (length - 1));
      bool valid = i + length <= text.size();
      for (size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        valid = (next >> 6) == 2;
        point = (point << 6) | (next & 0x3F);
      }
      if (!valid) {
        point = 0xFFFD;
        length = 1;
      }
    }
    if (point >= 0x10000) {
      point -= 0x10000;
      visit(static_cast<char16_t>(0xD800 + (point >> 10)));
      visit(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      visit(static_cast<char16_t>(point));
    }
    i += length;
  }
}

void FillTables(std::string& hours, std::string& days, std::string& months) {
  if (!hours.empty()) return;
  hours = *kHourKeys;
  days = *kDayKeys;
  months = *kMonthKeys;
}

}  // namespace

std::string SecureRequestCode::Get_Time_Hash(std::uint32_t now) {
  HOTFIX(Get_Time_Hash, now);
  FillTables(hour_key_arr, day_key_arr, month_key_arr);
  const DateTime date = TimerMangager::One()->GetDate(now);
  return std::string{hour_key_arr.at(date.hour), day_key_arr.at(date.day - 1),
                     month_key_arr.at(date.month - 1)};
}

std::uint32_t SecureRequestCode::EnCode(const std::string& uin, std::uint32_t now) {
  HOTFIX(EnCode, uin, now);
  std::uint32_t hash = 0;  // The signed 32-bit sum of the server, wrapping as unsigned does.
  const auto multiplier = static_cast<std::uint32_t>(*kMultiplier);
  ForEachCodeUnit(uin + Get_Time_Hash(now), [&](char16_t unit) {
    hash = hash * multiplier + static_cast<std::uint32_t>(unit);
  });
  return hash & static_cast<std::uint32_t>(*kMask);
}
