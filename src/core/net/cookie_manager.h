#pragma once

#include <map>
#include <string>

#include "base/json.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// The sign-in cookies that the HTTP driver sends with the game's requests: "platform" from the
/// start, "openid" and "token" once the player signed in, "uin" after the account check. A scene
/// singleton that lives for the whole run; main thread only. Values never reach the log, and a name
/// or value holding a control character (a line break would end the Cookie header early) is
/// refused with an error line.
class HOTFIXABLE CookieManager : public RuvuZuve::MonoSingleton<CookieManager> {
 public:
  CookieManager() = default;

  /// Sets "platform" to the platform code.
  void OnCreate() override;

  void SetCookie(const std::string& key, const std::string& value);
  /// Takes "name=value" pairs separated by ";", but only from a text that mentions both "openid"
  /// and "token"; a pair whose value holds "=" is dropped.
  void SetCookie(const std::string& cookieStr);
  /// The value; "" when the cookie is not set.
  std::string GetCookie(const std::string& key);
  /// Every cookie as "name=value;", one after another, in no particular order.
  std::string GetCookie();
  /// True unless both "openid" and "token" are set.
  bool IsCookieEmpty();
  /// Forgets "openid" and "token".
  void ClearLoginInfo();

  std::map<std::string, std::string> cookieDic;
  Json playerInfo;
  std::string gameId;
};
