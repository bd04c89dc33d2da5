#pragma once

#include <cstdint>
#include <string>

#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// The bridge to the web page that hosts the browser build and to the desktop build's
/// surroundings: page cookies and local storage, page locations, the clipboard, facts about the
/// browser, the canvas size, sign-out, page log upload, the page's host and the picture quality.
/// Outside a hosting page every operation keeps the neutral answer it has here (an empty text,
/// false, "0" for the login type, 1 for the quality) and does nothing else; a Lua hotfix gives an
/// operation its page-side body where the game needs one, `SignOut` above all. A scene singleton;
/// main thread only.
class HOTFIXABLE WebJSAPIManager : public RuvuZuve::MonoSingleton<WebJSAPIManager> {
 public:
  WebJSAPIManager() = default;

  std::string GetCookie(const std::string& name);
  void OstrelLogUp(const std::string& str);
  void WindowOpen(const std::string& url);
  void WindowLocationReplace(const std::string& url);
  void LocalStorageSetItem(const std::string& key, const std::string& value);
  std::string LocalStorageGetItem(const std::string& key);
  void LocalStorageRemoveItem(const std::string& key);
  bool CopyToClipData(const std::string& str);
  std::string GetBrowserName();
  std::string GetOsInfo();
  std::string GetLoginType();
  bool CheckOnMobile();
  /// Ends the player's signed-in state around the client; may be called more than once. The HTTP
  /// driver calls it when the game server reports an expired sign-in.
  void SignOut();
  void ChangeGameCanvasSize();
  bool GetCurrentMaxGameCanvas();
  /// The host under which the page was served; "" when the page named none, and then picture
  /// addresses stay on the image host.
  std::string GetHost();
  std::string GetPageMemory();
  void ChangeCookie(const std::string& cname, const std::string& cvalue);
  void ShowLoading2Flash(const std::string& type);
  void MainScene2Flash();
  std::string GetFlashUrl(const std::string& loginType);
  std::int32_t GetAssetsQuality();
  /// Starts the desktop micro-client beside the client in the working directory, or says that it
  /// is missing.
  void OpenMCWD();

  std::string browserName;
  std::string osInfo;
  std::string loginType;
  std::string host;
  std::int32_t assetsQuality = 0;
};
