/*
 * Keeps cookies in one map by name, adds the platform at creation and joins the map into text on
 * request. Both setters end in the two-argument `SetCookie`, which turns away control characters
 * before it writes to the map. A sign-in counts as present only while "openid" and "token" both
 * have entries.
 */
#include "core/net/cookie_manager.h"

#include <algorithm>

#include "base/deployment.h"
#include "base/strings.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"

namespace {

const Deployment::Setting<std::int32_t> kGameId("cloud.gameId");

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where plain char is signed, UTF-8 bytes from 0x80 up are negative and would pass for values
    // below 0x20, so text outside ASCII would be refused.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

void CookieManager::OnCreate() {
  HOTFIX(OnCreate);
  // Without a deployment file (a test driver's run) the game's id is simply unknown.
  if (!Deployment::File().empty()) gameId = std::to_string(*kGameId);
  SetCookie("platform", std::to_string(FarmApplication::One()->GetPlatform()));
}

void CookieManager::SetCookie(const std::string& key, const std::string& value) {
  HOTFIX(SetCookie, key, value);
  if (HasControlCharacter(key) || HasControlCharacter(value)) {
    // A damaged name is not quoted, since its line break would split the log line. After a
    // refusal, an earlier cookie of that name keeps its value.
    const std::string name = HasControlCharacter(key) ? "with a damaged name" : "\"" + key + "\"";
    FarmDebugger::LogError("SetCookie refused the cookie " + name +
                           ": a control character has no place in a cookie");
    return;
  }
  cookieDic[key] = value;
}

void CookieManager::SetCookie(const std::string& cookieStr) {
  HOTFIX(SetCookie, cookieStr);
  if (cookieStr.empty() || !Strings::Contains(cookieStr, "openid") ||
      !Strings::Contains(cookieStr, "token")) {
    return;
  }
  for (const std::string& piece : Strings::Split(cookieStr, ";")) {
    // In "openid=a; token=b" the second piece is " token=b"; untrimmed, it would be stored under "
    // token" and `IsCookieEmpty` would stay true.
    const std::vector<std::string> parts = Strings::Split(Strings::Trim(piece), "=");
    if (parts.size() == 2) SetCookie(parts[0], parts[1]);
  }
}

std::string CookieManager::GetCookie(const std::string& key) {
  HOTFIX(GetCookie, key);
  const auto found = cookieDic.find(key);
  return found == cookieDic.end() ? "" : found->second;
}

std::string CookieManager::GetCookie() {
  HOTFIX(GetCookie);
  std::string text;
  for (const auto& [name, value] : cookieDic) text += name + "=" + value + ";";
  return text;
}

bool CookieManager::IsCookieEmpty() {
  HOTFIX(IsCookieEmpty);
  return !cookieDic.contains("openid") || !cookieDic.contains("token");
}

void CookieManager::ClearLoginInfo() {
  HOTFIX(ClearLoginInfo);
  cookieDic.erase("openid");
  cookieDic.erase("token");
}
