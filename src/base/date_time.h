#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A plain date and time without a zone, in the years 1 to 9999.
struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microsecond = 0;

  /// 1970-01-01 00:00:00 plus the given time. Throws `ArgumentError` outside the years above.
  static DateTime FromSeconds(std::int64_t seconds);
  static DateTime FromMicroseconds(std::int64_t microseconds);

  /// What a clock in the machine's time zone shows at the given Unix time.
  static DateTime Local(std::int64_t unixMicroseconds);

  /// The inverse of `FromMicroseconds`. Throws `ArgumentError` for a date that does not exist.
  std::int64_t ToMicroseconds() const;

  /// Replaces runs of y, M, d, H, h (12-hour clock), m, s and f (fractions of a second) by that
  /// part, padded with zeros to the run's length. Other characters stand for themselves.
  std::string Format(std::string_view pattern) const;

  bool operator==(const DateTime&) const = default;
};
