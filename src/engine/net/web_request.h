#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/ordered_map.h"
#include "engine/scene/routine.h"
#include "reflect/annotations.h"
#include "reflect/object.h"

/// One HTTP exchange, or one read of a packaged file through a `file://` address. It is made and
/// set up on the main thread, sent once, and then runs on the network thread, which never blocks a
/// frame; its completion callback runs on the main thread in a later frame, also when it fails at
/// once. While it runs the engine holds it, so a caller may drop its own reference.
///
/// Only `https` and `file` addresses are accepted. Certificates are always verified: against the
/// deployment's certificate authority when a deployment file is loaded (`tls.caFile`), against the
/// system's otherwise. Redirects are followed up to ten times, never to an address that is not
/// `https`, and the cookies go no further than the host they were given for. Cookies that the
/// server sets are not kept. Connections are reused between requests to the same host.
namespace Engine {

class WebRequest : public Object {
 public:
  static Ref<WebRequest> Get(const std::string& url);
  /// A POST of the fields as an `application/x-www-form-urlencoded` body, in the map's order.
  static Ref<WebRequest> PostForm(const std::string& url,
                                  const OrderedMap<std::string, std::string>& fields);
  /// The standard form encoding of the pairs: `a=1&b=x%20y`, in order.
  static std::string EncodeForm(const OrderedMap<std::string, std::string>& fields);
  /// The `file://` address of an absolute path, each part percent-encoded.
  static std::string FileUrl(const std::string& path);

  /// Sets a request header. "Cookie" sets the cookies; "Accept-Encoding" also has the answer
  /// decoded. Before `Send` only.
  void SetHeader(const std::string& name, const std::string& value);
  /// The Cookie header's text, sent to the request's own host only.
  void SetCookies(const std::string& cookies);
  /// Seconds for the whole exchange, redirects included; 0 (the default) waits without limit.
  void SetTimeout(double seconds);
  /// Writes the body to this file in place of memory. The file is replaced only when the request
  /// succeeds; until then the body goes to a temporary file beside it.
  void SetDownloadFile(const std::string& path);

  /// Starts the exchange. `completed` runs once, on the main thread, unless the request was
  /// aborted or its owner was destroyed first: a request whose owner is gone completes quietly.
  /// A second `Send` throws `InvalidOperationError`.
  void Send(Action completed = {}, Ref<Object> owner = {});
  /// Ends a request that is under way without calling its completion; nothing after it is done.
  void Abort();

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }

  bool IsDone() const { return done_; }
  /// A 2xx status (200 for a file that was read), with no transport failure.
  bool IsSuccess() const;
  bool TimedOut() const { return timedOut_; }
  /// The HTTP status of the last answer; 0 when none came.
  int Status() const { return status_; }
  /// The status line's reason phrase, such as "Not Found"; may be empty.
  const std::string& ReasonPhrase() const { return reason_; }
  /// Empty on success; otherwise the transport's failure or "HTTP 404 Not Found".
  const std::string& Error() const { return error_; }
  /// The address of the last answer, after redirects.
  const std::string& FinalUrl() const { return finalUrl_; }

  /// The share of the body received so far, 0 to 1; 0 while the length is unknown, 1 when done.
  float Progress() const;
  std::int64_t DownloadedBytes() const { return downloaded_.load(std::memory_order_relaxed); }

  /// Headers of the last answer, names in lower case; a repeated name keeps its last value.
  const std::map<std::string, std::string>& ResponseHeaders() const { return responseHeaders_; }
  /// The header's value, or "" when absent; the name in any case.
  std::string ResponseHeader(const std::string& name) const;
  /// The body kept in memory (empty when it went to a file).
  const Bytes& Body() const { return body_; }
  /// The body as UTF-8 text, converted from the character set that the Content-Type names; as it
  /// stands when it names none or one that is not known.
  std::string Text() const;

  /// How many new connections the exchange opened: 0 when it reused one.
  int NewConnections() const { return newConnections_; }

  /// Trusts only this certificate authority (PEM file) from now on; empty goes back to the
  /// deployment's or the system's. For tests and tools.
  HOST_ONLY static void SetCaFile(const std::string& path);

  /// What the network thread found; handed over on the main thread.
  struct HOST_ONLY Outcome {
    int status = 0;
    std::string reason;
    std::string error;
    bool timedOut = false;
    std::string finalUrl;
    std::map<std::string, std::string> headers;
    Bytes body;
    int newConnections = 0;
  };

  /// What the network thread needs to know; copied at `Send`.
  struct HOST_ONLY Setup {
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string cookies;
    std::string acceptEncoding;
    bool decode = false;
    double timeout = 0;
    std::string downloadFile;
    std::string caFile;
  };

  HOST_ONLY void Finish(Outcome outcome);
  HOST_ONLY bool IsAborted() const { return aborted_.load(std::memory_order_relaxed); }
  HOST_ONLY void NoteProgress(std::int64_t received, std::int64_t expected);

 private:
  void CheckNotSent() const;

  std::string method_ = "GET";
  std::string url_;
  Setup setup_;
  Action completed_;
  Ref<Object> owner_;
  bool hasOwner_ = false;
  bool sent_ = false;
  bool done_ = false;

  int status_ = 0;
  std::string reason_;
  std::string error_;
  bool timedOut_ = false;
  std::string finalUrl_;
  std::map<std::string, std::string> responseHeaders_;
  Bytes body_;
  int newConnections_ = 0;

  std::atomic<bool> aborted_ = false;
  std::atomic<std::int64_t> downloaded_ = 0;
  std::atomic<std::int64_t> expected_ = 0;
};

/// For a routine: `co_await UntilDone(request);` goes on in the first frame after it ended.
HOST_ONLY inline Wait UntilDone(Ref<WebRequest> request) {
  return WaitUntil([request = std::move(request)] { return request->IsDone(); });
}

}  // namespace Engine
