#pragma once

#include <cstdint>
#include <string>

#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// The request-authentication code that the Lua game adds to its requests: a 31-bit hash of the
/// player id and the hour of the request in UTC+8. The tables, the multiplier and the mask are
/// shared with the game server and come from the deployment file.
class HOTFIXABLE SecureRequestCode : public RuvuZuve::MonoSingleton<SecureRequestCode> {
 public:
  SecureRequestCode() = default;

  std::uint32_t EnCode(const std::string& uin, std::uint32_t now);
  /// The hour's, the day's and the month's characters.
  std::string Get_Time_Hash(std::uint32_t now);

 private:
  // Filled from the deployment file on first use, so that the object can exist without one.
  std::string hour_key_arr;
  std::string day_key_arr;
  std::string month_key_arr;
};
