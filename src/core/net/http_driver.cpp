/*
 * Completes a form with the common fields and posts it, over the engine's web request for a debug
 * app and over an HttpClient otherwise. Request picks the road and makes sure there is an error
 * callback; each road then rewrites the address itself, reports through the callbacks and, once
 * the caller has had the answer, passes the body to CheckAnswer, which signs out when the session
 * has expired. No request state is kept in the driver here: what a request needs later is copied
 * into its routine or its completion lambda. Code that enters a road directly, without Request,
 * has to bring the common fields and a callable error callback itself.
 */
#include "core/net/http_driver.h"

#include "base/deployment.h"
#include "base/error.h"
#include "base/json.h"
#include "base/strings.h"
#include "core/facade/farm_application.h"
#include "core/net/cookie_manager.h"
#include "core/net/http_client.h"
#include "core/net/http_log.h"
#include "core/net/web_js_api_manager.h"
#include "core/services/farm_debugger.h"
#include "core/services/json_data_expand.h"

// The form POST to the game's server over both roads, the address rewrite and the common fields.
// The downloads are in http_driver_downloads.cpp.

namespace {

const Deployment::Setting<std::string> kImageHost("hosts.image");
const Deployment::Setting<std::string> kCgiHost("hosts.cgi");
const Deployment::Setting<std::string> kWebHost("hosts.web");
const Deployment::Setting<std::string> kTestHost("hosts.test");
const Deployment::Setting<std::string> kAppId("game.appId");

constexpr int kBrowserPlatform = 0;
// The "ecode" in an answer that makes CheckAnswer sign the user out; with other codes it does
// nothing.
constexpr int kSignInExpired = -10004;

// The game server's verdict on the sign-in, read after the caller has had the answer.
void CheckAnswer(const std::string& url, const std::string& body) {
  bool expired = false;
  try {
    // A body that does not parse ends in the catch below: it is logged and signs nobody out, since
    // the caller has already handled the answer.
    expired = JsonDataExpand::JsonDataTransformInt(ParseJson(body), "ecode") == kSignInExpired;
  } catch (const std::exception& failure) {
    FarmDebugger::LogError("HttpDrver Request Response url " + url + " Error " + failure.what());
    return;
  }
  if (!expired) return;
  FarmDebugger::LogWarning("登录态过期");
  HttpLog::Guarded("WebJSAPIManager.SignOut", [] { WebJSAPIManager::One()->SignOut(); });
}

// Ends a request on the client road. The log line is written before the callback runs, so it is
// there even if the callback throws. `errorResponse` has to be callable, which the default set in
// Request ensures.
void Fail(const std::string& message, const Action& errorResponse) {
  FarmDebugger::LogError("Request error: " + message);
  HttpLog::Guarded("HttpDriver error callback", [&] { errorResponse(); });
}

}  // namespace

void HttpDriver::Request(const std::string& url, const TextResponse& successResponse,
                         const std::optional<FormData>& data, const Action& errorResponse,
                         int timeOut) {
  HOTFIX(Request, url, successResponse, data, errorResponse, timeOut);
  Action onError = errorResponse;
  // The lambda holds a Ref, so the driver stays alive until a late failure has been reported.
  if (!onError) onError = [self = RefTo(this)] { self->ErrorRequest(); };
  const FormData fields = creatData(data);
  // Both roads get the same completed fields, so "farmTime" is the time of this call and not of
  // the actual sending.
  if (FarmApplication::One()->CheckDebugApp()) {
    StartRoutine(_Request(url, successResponse, onError, fields, timeOut));
  } else {
    _RequestAndroidPost(url, successResponse, onError, fields, timeOut);
  }
}

// Each step works on the result of the step before. On the browser platform, with image host
// "img-host" and page host "page-host", the part "img-host/a.png" becomes "page-host/a.png"; an
// empty host on either side skips that step.
std::string HttpDriver::ReplaceServerURL(const std::string& url) {
  HOTFIX(ReplaceServerURL, url);
  std::string result = Strings::ReplaceAll(url, "http://", "https://");
  const Ref<FarmApplication> app = FarmApplication::One();
  if (app->GetPlatform() == kBrowserPlatform) {
    const std::string page = WebJSAPIManager::One()->GetHost();
    const std::string image = HttpClient::Authority(*kImageHost);
    if (!page.empty() && !image.empty() && page != image && Strings::Contains(result, image)) {
      result = Strings::ReplaceAll(result, image, page);
    }
  }
  if (app->CheckInTestServer()) {
    const std::string test = HttpClient::Authority(*kTestHost);
    const std::string cgi = HttpClient::Authority(*kCgiHost);
    const std::string web = HttpClient::Authority(*kWebHost);
    // The web host is looked for only when the cgi host was not found, so one call swaps one of
    // the two at most.
    if (!cgi.empty() && Strings::Contains(result, cgi)) {
      result = Strings::ReplaceAll(result, cgi, test);
    } else if (!web.empty() && Strings::Contains(result, web)) {
      result = Strings::ReplaceAll(result, web, test);
    }
  }
  return result;
}

HttpDriver::FormData HttpDriver::creatData(const std::optional<FormData>& data) {
  HOTFIX(creatData, data);
  const Ref<FarmApplication> app = FarmApplication::One();
  FormData fields = data.value_or(FormData());
  // "farmTime" and "appid" overwrite what the caller gave, while "platform" and "version" give way
  // to it: a given platform "3" is sent even when GetPlatform returns 1. The work is done on a
  // copy, so the caller's form stays as it was.
  fields["farmTime"] = std::to_string(app->GetServerTime());
  if (!fields.contains("platform")) fields["platform"] = std::to_string(app->GetPlatform());
  fields["appid"] = *kAppId;
  if (!fields.contains("version")) fields["version"] = app->get_currentAppVersion();
  return fields;
}

// Fields a=1 and b=2 give "a=1&b=2". Names and values are joined as they are, without URL
// encoding.
std::string HttpDriver::GetOriginalDataString(const std::optional<FormData>& data) {
  HOTFIX(GetOriginalDataString, data);
  std::string text;
  if (!data) return text;
  for (const auto& [name, value] : *data) {
    if (!text.empty()) text += "&";
    text += name + "=" + value;
  }
  return text;
}

// Only prepares the request; the caller has to call Send. The address is used as given, so it must
// have been through ReplaceServerURL already.
Ref<Engine::WebRequest> HttpDriver::CreatEngine(const FormData& data, const std::string& url,
                                                int timeOut) {
  HOTFIX(CreatEngine, data, url, timeOut);
  const Ref<Engine::WebRequest> request = Engine::WebRequest::PostForm(url, data);
  request->SetHeader("Cookie", CookieManager::One()->GetCookie());
  request->SetTimeout(timeOut);
  return request;
}

void HttpDriver::ErrorRequest() {
  HOTFIX(ErrorRequest);
  FarmApplication::One()->UnShowLoading();
  FarmDebugger::LogWarning("网络请求失败!");
}

void HttpDriver::_RequestAndroidPost(const std::string& url, const TextResponse& successResponse,
                                     const Action& errorResponse, const FormData& data,
                                     int timeOut) {
  HOTFIX(_RequestAndroidPost, url, successResponse, errorResponse, data, timeOut);
  const std::string target = ReplaceServerURL(url);
  const std::string logText = HttpLog::Text(target, data);
  const auto start = std::chrono::steady_clock::now();
  // The check comes after the rewrite because `target` is the address that is really sent.
  if (!HttpClient::IsAbsoluteUrl(target))
    return Fail("not an absolute URL: " + target, errorResponse);
  const Ref<HttpClient> client = New<HttpClient>(timeOut);
  const Ref<CookieManager> cookies = CookieManager::One();
  // An ArgumentError from adding a cookie ends the request here, before anything is sent, through
  // the same error path as a bad address.
  try {
    client->AddCookie(target, "openid", cookies->GetCookie("openid"));
    client->AddCookie(target, "token", cookies->GetCookie("token"));
  } catch (const ArgumentError& failure) {
    return Fail(failure.what(), errorResponse);
  }
  // The lambda takes copies because it may run after this method has returned and its reference
  // parameters are gone.
  client->PostForm(
      target, data,
      [target, logText, start, successResponse,
       errorResponse](const HttpClient::Response& response) {
        if (response.timedOut) {
          FarmDebugger::LogError("Request timed out: " + target);
          HttpLog::Guarded("HttpDriver error callback", [&] { errorResponse(); });
          return;
        }
        if (!response.IsSuccessStatus()) return Fail(response.FailureMessage(), errorResponse);
        FarmDebugger::Log("请求成功：" + logText + HttpLog::Elapsed(start) + "服务器返回值：" +
                          HttpLog::MaskedAnswer(response.text));
        // If the success callback fails, the answer is not checked for an expired sign-in. Without
        // a success callback it is still checked.
        if (successResponse && !HttpLog::Guarded("HttpDriver success callback",
                                                 [&] { successResponse(response.text); })) {
          return;
        }
        CheckAnswer(target, response.text);
      },
      RefTo(this));
}

namespace {

// The debug form POST over the engine's web request.
Engine::Routine PostOverEngine(Ref<HttpDriver> self, std::string url,
                               HttpDriver::TextResponse successResponse, Action errorResponse,
                               HttpDriver::FormData data, int timeOut) {
  const std::string target = self->ReplaceServerURL(url);
  std::string logText = HttpLog::Text(target, data);
  const auto start = std::chrono::steady_clock::now();
  Ref<Engine::WebRequest> request;
  try {
    // Thrown rather than reported on the spot, so that a bad address, a failure to build the
    // request and a failure to send share the one catch below.
    if (!HttpClient::IsAbsoluteUrl(target)) throw ArgumentError("not an absolute URL: " + target);
    request = self->CreatEngine(data, target, timeOut);
    request->Send();
  } catch (const std::exception& failure) {
    FarmDebugger::LogWarning("网络错误：" + std::string(failure.what()) + "\n" + logText);
    HttpLog::Guarded("HttpDriver error callback", [&] { errorResponse(); });
    co_return;
  }
  co_await Engine::UntilDone(request);
  logText += HttpLog::Elapsed(start);
  // Only status 200 counts as success on this road: a 204 with no engine error is reported as
  // "HTTP 204".
  if (request->Status() != 200 || !request->Error().empty()) {
    const std::string error =
        request->Error().empty() ? "HTTP " + std::to_string(request->Status()) : request->Error();
    FarmDebugger::LogWarning("网络错误：" + error + "\n" + logText);
    HttpLog::Guarded("HttpDriver error callback", [&] { errorResponse(); });
    co_return;
  }
  const std::string body = request->Text();
  FarmDebugger::Log("请求成功：" + logText + "服务器返回值：" + HttpLog::MaskedAnswer(body));
  if (successResponse &&
      !HttpLog::Guarded("HttpDriver success callback", [&] { successResponse(body); })) {
    co_return;
  }
  CheckAnswer(target, body);
}

}  // namespace

// Not a coroutine itself. It moves its own copies on to PostOverEngine, whose by-value parameters
// stay valid across the wait, and the result runs only for whoever starts or awaits it.
Engine::Routine HttpDriver::_Request(std::string url, TextResponse successResponse,
                                     Action errorResponse, FormData data, int timeOut) {
  HOTFIX(_Request, url, successResponse, errorResponse, data, timeOut);
  return PostOverEngine(RefTo(this), std::move(url), std::move(successResponse),
                        std::move(errorResponse), std::move(data), timeOut);
}
