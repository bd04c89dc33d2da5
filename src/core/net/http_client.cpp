/*
 * Sends form posts and gets through the engine's web requests and turns each outcome into one
 * `Response`. `PostForm` and `Get` only build the request; `Send` adds cookies and time-out and
 * sets up the completion. Cookies are matched by the authority of the URL, and the header is built
 * at sending, so `AddCookie` has to come before the request it is meant for.
 */
#include "core/net/http_client.h"

#include <algorithm>

#include "base/error.h"
#include "base/strings.h"
#include "reflect/hotfix.h"

namespace {

bool CookieSafe(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // A ";" separates cookies in the header, so one inside a value would start another cookie.
    return byte < 0x20 || byte == 0x7f || c == ';';
  });
}

}  // namespace

std::string HttpClient::Response::FailureMessage() const {
  // The time-out is tested first because `Send` may fill in a transport error for the same
  // exchange. A plain status gives "HTTP 404 Not Found", or "HTTP 404" without a reason phrase.
  if (timedOut) return "the request timed out";
  if (!transportError.empty()) return transportError;
  return "HTTP " + std::to_string(status) + (reasonPhrase.empty() ? "" : " " + reasonPhrase);
}

HttpClient::HttpClient(double timeoutSeconds) : timeout_(timeoutSeconds > 0 ? timeoutSeconds : 0) {}

bool HttpClient::IsAbsoluteUrl(const std::string& url) {
  // A file URL of this form has nothing between "//" and the next "/", so its authority is empty
  // and the test below would reject it.
  if (url.starts_with("file:///")) return true;
  return !Authority(url).empty();
}

std::string HttpClient::Authority(const std::string& url) {
  const size_t separator = url.find("://");
  if (separator == std::string::npos || separator == 0) return "";
  const std::string_view scheme(url.data(), separator);
  if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '-' || c == '.';
      })) {
    return "";
  }
  const size_t start = separator + 3;
  const size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  // Credentials before an "@" are no part of the host.
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  return Strings::ToLowerAscii(authority);
}

void HttpClient::AddCookie(const std::string& url, const std::string& name,
                           const std::string& value) {
  if (name.empty() || !CookieSafe(name) || Strings::Contains(name, "=") || !CookieSafe(value)) {
    throw ArgumentError("a cookie that a Cookie header cannot carry");
  }
  cookies_.push_back({Authority(url), name, value});
}

void HttpClient::PostForm(const std::string& url,
                          const OrderedMap<std::string, std::string>& fields,
                          const Completion& completed, Ref<Object> owner) {
  Send(Engine::WebRequest::PostForm(url, fields), completed, std::move(owner));
}

void HttpClient::Get(const std::string& url, const Completion& completed, Ref<Object> owner) {
  Send(Engine::WebRequest::Get(url), completed, std::move(owner));
}

void HttpClient::Send(const Ref<Engine::WebRequest>& request, const Completion& completed,
                      Ref<Object> owner) {
  const std::string authority = Authority(request->Url());
  std::string header;
  for (const Cookie& cookie : cookies_) {
    if (cookie.authority != authority) continue;
    if (!header.empty()) header += "; ";
    header += cookie.name + "=" + cookie.value;
  }
  if (!header.empty()) request->SetCookies(header);
  request->SetTimeout(timeout_);
  // The request keeps this client alive until its answer has been handed over. It calls this
  // itself, so it holds no count of itself here: one would keep a request that never ends alive.
  request->Send(
      [self = RefTo(this), request = request.Get(), completed] {
        Response response;
        response.status = request->Status();
        response.reasonPhrase = request->ReasonPhrase();
        response.timedOut = request->TimedOut();
        // An answer with a failed status is still an answer; anything else that went wrong is
        // the transport's failure.
        const std::string& error = request->Error();
        // A 404 whose error text starts with "HTTP " leaves `transportError` empty, and the status
        // alone marks the failure. A 200 with any other error text counts as a transport failure.
        const bool failedStatus = response.status != 0 && error.starts_with("HTTP ");
        if (!error.empty() && !failedStatus) response.transportError = error;
        // Gives an exchange with neither status nor error a reason, so that `FailureMessage` does
        // not report "HTTP 0".
        if (response.status == 0 && error.empty()) response.transportError = "no answer";
        response.body = request->Body();
        response.text = request->Text();
        if (completed) completed(response);
      },
      std::move(owner));
}
