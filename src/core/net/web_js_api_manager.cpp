/*
 * Gives the page operations their results when no script supplies one. Each method offers its
 * arguments to the hook first, and a script's result ends the method there, so the statement after
 * the hook is only the fallback. Of the class's fields, these bodies read only `host`.
 */
#include "core/net/web_js_api_manager.h"

// The page-side bodies live in the hosting page; without one each operation gives its neutral
// answer.

std::string WebJSAPIManager::GetCookie(const std::string& name) {
  HOTFIX(GetCookie, name);
  return "";
}

void WebJSAPIManager::OstrelLogUp(const std::string& str) { HOTFIX(OstrelLogUp, str); }

void WebJSAPIManager::WindowOpen(const std::string& url) { HOTFIX(WindowOpen, url); }

void WebJSAPIManager::WindowLocationReplace(const std::string& url) {
  HOTFIX(WindowLocationReplace, url);
}

void WebJSAPIManager::LocalStorageSetItem(const std::string& key, const std::string& value) {
  // Without a script nothing is stored, so a later `LocalStorageGetItem` of the same key still
  // gives "".
  HOTFIX(LocalStorageSetItem, key, value);
}

std::string WebJSAPIManager::LocalStorageGetItem(const std::string& key) {
  HOTFIX(LocalStorageGetItem, key);
  // Callers can't tell an absent item from one stored as an empty text by this answer.
  return "";
}

void WebJSAPIManager::LocalStorageRemoveItem(const std::string& key) {
  HOTFIX(LocalStorageRemoveItem, key);
}

bool WebJSAPIManager::CopyToClipData(const std::string& str) {
  HOTFIX(CopyToClipData, str);
  // Tells the caller that nothing reached the clipboard.
  return false;
}

std::string WebJSAPIManager::GetBrowserName() {
  HOTFIX(GetBrowserName);
  return "";
}

std::string WebJSAPIManager::GetOsInfo() {
  HOTFIX(GetOsInfo);
  return "";
}

std::string WebJSAPIManager::GetLoginType() {
  HOTFIX(GetLoginType);
  // The login type is a text, so the fallback is the character "0" and not an empty string.
  return "0";
}

bool WebJSAPIManager::CheckOnMobile() {
  HOTFIX(CheckOnMobile);
  return false;
}

// With no script the call changes nothing, so repeating it has no effect.
void WebJSAPIManager::SignOut() { HOTFIX(SignOut); }

void WebJSAPIManager::ChangeGameCanvasSize() { HOTFIX(ChangeGameCanvasSize); }

bool WebJSAPIManager::GetCurrentMaxGameCanvas() {
  HOTFIX(GetCurrentMaxGameCanvas);
  return false;
}

std::string WebJSAPIManager::GetHost() {
  HOTFIX(GetHost);
  // The fallback is the field's current value, not a constant: it is empty until something assigns
  // `host`.
  return host;
}

std::string WebJSAPIManager::GetPageMemory() {
  HOTFIX(GetPageMemory);
  return "";
}

void WebJSAPIManager::ChangeCookie(const std::string& cname, const std::string& cvalue) {
  HOTFIX(ChangeCookie, cname, cvalue);
}

void WebJSAPIManager::ShowLoading2Flash(const std::string& type) {
  HOTFIX(ShowLoading2Flash, type);
}

void WebJSAPIManager::MainScene2Flash() { HOTFIX(MainScene2Flash); }

std::string WebJSAPIManager::GetFlashUrl(const std::string& loginType) {
  HOTFIX(GetFlashUrl, loginType);
  return "";
}

std::int32_t WebJSAPIManager::GetAssetsQuality() {
  HOTFIX(GetAssetsQuality);
  return 1;
}
