/*
 * Builds requests on the calling thread and stores their results. The static makers and the
 * setters fill `setup_`; `Send` closes the request to changes, moves the set-up to the network
 * thread and passes along a reference that keeps the request alive. From then on the two threads
 * share only the atomic progress and abort fields, until `Finish` stores the outcome and runs the
 * completion.
 */
#include "engine/net/web_request.h"

#include <iconv.h>

#include <mutex>

#include "base/deployment.h"
#include "base/error.h"
#include "base/strings.h"
#include "engine/net/curl_library.h"
#include "engine/net/network_thread.h"
#include "reflect/hotfix.h"

namespace Engine {
namespace {

const Deployment::Setting<std::string> kCaFile("tls.caFile");

std::mutex caMutex;
std::string caOverride;

// The override wins, then the deployment's setting, which is read only when a deployment file is
// loaded. An empty result leaves libcurl's default authorities in use.
std::string CurrentCaFile() {
  {
    const std::lock_guard lock(caMutex);
    if (!caOverride.empty()) return caOverride;
  }
  return Deployment::File().empty() ? std::string() : *kCaFile;
}

std::string Escape(const std::string& text) {
  // Form fields may be encoded before the network thread exists, so libcurl is initialised here as
  // well; the static makes it happen once.
  static const bool initialised = CURL_CALL(curl_global_init)(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) throw InvalidOperationError("cannot start libcurl");
  char* escaped = CURL_CALL(curl_easy_escape)(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) throw ArgumentError("cannot encode a form field");
  std::string result(escaped);
  CURL_CALL(curl_free)(escaped);
  return result;
}

}  // namespace

Ref<WebRequest> WebRequest::Get(const std::string& url) {
  Ref<WebRequest> request = New<WebRequest>();
  request->url_ = url;
  return request;
}

Ref<WebRequest> WebRequest::PostForm(const std::string& url,
                                     const OrderedMap<std::string, std::string>& fields) {
  Ref<WebRequest> request = Get(url);
  request->method_ = "POST";
  request->setup_.body = EncodeForm(fields);
  request->setup_.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return request;
}

std::string WebRequest::EncodeForm(const OrderedMap<std::string, std::string>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // An encoded pair holds at least "=", so the body is empty only before the first one.
    if (!body.empty()) body += '&';
    body += Escape(name) + "=" + Escape(value);
  }
  return body;
}

std::string WebRequest::FileUrl(const std::string& path) {
  if (!path.starts_with('/')) throw ArgumentError("a file address needs an absolute path: " + path);
  std::string url = "file://";
  for (const std::string& part : Strings::Split(path.substr(1), "/")) url += "/" + Escape(part);
  return url;
}

void WebRequest::CheckNotSent() const {
  if (sent_) throw InvalidOperationError("the web request for " + url_ + " was already sent");
}

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
  CheckNotSent();
  const std::string lower = Strings::ToLowerAscii(name);
  // A line break would let one value start a further header line, and a colon would end the name
  // early.
  if (name.empty() || Strings::Contains(name, ":") ||
      name.find_first_of("\r\n") != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos) {
    throw ArgumentError("a header name or value that cannot be sent: " + name);
  }
  // Cookies are kept apart from the other headers so that a redirect to another origin can drop
  // them.
  if (lower == "cookie") return SetCookies(value);
  if (lower == "accept-encoding") {
    setup_.acceptEncoding = value;
    setup_.decode = true;
    return;
  }
  std::erase_if(setup_.headers,
                [&](const auto& header) { return Strings::ToLowerAscii(header.first) == lower; });
  setup_.headers.emplace_back(name, value);
}

void WebRequest::SetCookies(const std::string& cookies) {
  CheckNotSent();
  if (cookies.find_first_of("\r\n") != std::string::npos) {
    throw ArgumentError("a cookie text that cannot be sent");
  }
  setup_.cookies = cookies;
}

void WebRequest::SetTimeout(double seconds) {
  CheckNotSent();
  // Negative values and NaN also end as 0, which means no limit.
  setup_.timeout = seconds > 0 ? seconds : 0;
}

void WebRequest::SetDownloadFile(const std::string& path) {
  CheckNotSent();
  setup_.downloadFile = path;
}

void WebRequest::Send(Action completed, Ref<Object> owner) {
  CheckNotSent();
  sent_ = true;
  completed_ = std::move(completed);
  // Remembered separately, because by the time of `Finish` an empty owner could mean either that
  // none was given or that it has been destroyed since.
  hasOwner_ = owner.Get() != nullptr;
  owner_ = std::move(owner);
  setup_.method = method_;
  setup_.url = url_;
  setup_.caFile = CurrentCaFile();
  NetworkThread::Submit(RefTo(this), std::move(setup_));
}

void WebRequest::Abort() {
  // Only the first abort before the end wakes the network thread; later ones change nothing.
  if (done_ || aborted_.exchange(true)) return;
  NetworkThread::Wake();
}

bool WebRequest::IsSuccess() const {
  return done_ && error_.empty() && status_ >= 200 && status_ < 300;
}

float WebRequest::Progress() const {
  if (done_) return 1;
  const std::int64_t expected = expected_.load(std::memory_order_relaxed);
  if (expected <= 0) return 0;
  return static_cast<float>(static_cast<double>(DownloadedBytes()) / static_cast<double>(expected));
}

std::string WebRequest::Text() const {
  const std::string type = Strings::ToLowerAscii(ResponseHeader("Content-Type"));
  const size_t at = type.find("charset=");
  if (at == std::string::npos) return std::string(AsText(body_));
  // `text/html; charset="ISO-8859-1"` gives `iso-8859-1` once lowered, cut at a semicolon and
  // stripped of quotes.
  std::string charset(Strings::Trim(type.substr(at + 8)));
  charset = charset.substr(0, charset.find(';'));
  std::erase(charset, '"');
  if (charset.empty() || charset == "utf-8" || charset == "utf8" || charset == "us-ascii") {
    return std::string(AsText(body_));
  }
  iconv_t converter = iconv_open("UTF-8", charset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(AsText(body_));
  // Room for four UTF-8 bytes per input byte, plus four: ten bytes get 44, and if `iconv` leaves
  // 33 unused the text is cut to 11.
  std::string text(body_.size() * 4 + 4, '\0');
  char* in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(body_.data()));
  size_t inLeft = body_.size();
  char* out = text.data();
  size_t outLeft = text.size();
  const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  // Input that is invalid in the named character set returns the raw body, not a half-converted
  // text.
  if (converted == static_cast<size_t>(-1)) return std::string(AsText(body_));
  text.resize(text.size() - outLeft);
  return text;
}

std::string WebRequest::ResponseHeader(const std::string& name) const {
  const auto found = responseHeaders_.find(Strings::ToLowerAscii(name));
  return found == responseHeaders_.end() ? std::string() : found->second;
}

void WebRequest::NoteProgress(std::int64_t received, std::int64_t expected) {
  downloaded_.store(received, std::memory_order_relaxed);
  expected_.store(expected, std::memory_order_relaxed);
}

void WebRequest::Finish(Outcome outcome) {
  if (done_) return;
  done_ = true;
  status_ = outcome.status;
  reason_ = std::move(outcome.reason);
  error_ = std::move(outcome.error);
  timedOut_ = outcome.timedOut;
  finalUrl_ = std::move(outcome.finalUrl);
  responseHeaders_ = std::move(outcome.headers);
  body_ = std::move(outcome.body);
  newConnections_ = outcome.newConnections;
  // Moved to locals so that the request lets go of both even when the callback does not run; a
  // callback that captures its own request would otherwise keep it alive for good.
  const Action completed = std::move(completed_);
  const Ref<Object> owner = std::move(owner_);
  completed_ = {};
  if (IsAborted() || (hasOwner_ && !owner) || !completed) return;
  completed();
}

void WebRequest::SetCaFile(const std::string& path) {
  const std::lock_guard lock(caMutex);
  // `Send` copies the path, so requests already sent keep the one they had.
  caOverride = path;
}

}  // namespace Engine
