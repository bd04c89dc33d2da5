#include "base/date_time.h"

#include <fmt/core.h>

#include <chrono>
#include <ctime>

#include "base/error.h"

namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::int64_t kFirstSecond = -62'135'596'800;
constexpr std::int64_t kLastSecond = 253'402'300'799;

void RequireInCalendar(std::int64_t seconds) {
  if (seconds < kFirstSecond || seconds > kLastSecond) {
    throw ArgumentError(fmt::format("{} seconds from 1970 lie outside the calendar", seconds));
  }
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

DateTime DateTime::FromSeconds(std::int64_t seconds) {
  RequireInCalendar(seconds);
  return FromMicroseconds(seconds * kMicrosecondsPerSecond);
}

DateTime DateTime::FromMicroseconds(std::int64_t microseconds) {
  const chrono::sys_time<chrono::microseconds> point{chrono::microseconds(microseconds)};
  RequireInCalendar(chrono::floor<chrono::seconds>(point).time_since_epoch().count());
  const auto midnight = chrono::floor<chrono::days>(point);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss time(point - midnight);
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = static_cast<int>(time.hours().count()),
          .minute = static_cast<int>(time.minutes().count()),
          .second = static_cast<int>(time.seconds().count()),
          .microsecond = static_cast<int>(time.subseconds().count())};
}

DateTime DateTime::Local(std::int64_t unixMicroseconds) {
  const std::time_t seconds = unixMicroseconds / kMicrosecondsPerSecond;
  RequireInCalendar(seconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  return FromMicroseconds(unixMicroseconds + local.tm_gmtoff * kMicrosecondsPerSecond);
}

std::int64_t DateTime::ToMicroseconds() const {
  const auto date = chrono::year(year) / month / day;
  if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31) || !date.ok() ||
      !Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59) ||
      !Within(microsecond, 0, 999'999)) {
    throw ArgumentError(Format("yyyy-MM-dd HH:mm:ss") + " is not a valid date and time");
  }
  const auto point = chrono::sys_days(date) + chrono::hours(hour) + chrono::minutes(minute) +
                     chrono::seconds(second) + chrono::microseconds(microsecond);
  return point.time_since_epoch().count();
}

std::string DateTime::Format(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    const char letter = pattern.front();
    const size_t width = std::min(pattern.find_first_not_of(letter), pattern.size());
    const auto padded = [&](int value) { return fmt::format("{:0{}}", value, width); };
    // clang-format off
    switch (letter) {
      case 'y': text += padded(width <= 2 ? year % 100 : year); break;
      case 'M': text += padded(month); break;
      case 'd': text += padded(day); break;
      case 'H': text += padded(hour); break;
      case 'h': text += padded(hour % 12 == 0 ? 12 : hour % 12); break;
      case 'm': text += padded(minute); break;
      case 's': text += padded(second); break;
      case 'f': text += fmt::format("{:06}", microsecond).append(width, '0').substr(0, width); break;
      default: text.append(width, letter);
    }
    // clang-format on
    pattern.remove_prefix(width);
  }
  return text;
}
