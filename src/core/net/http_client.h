#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/ordered_map.h"
#include "engine/net/web_request.h"
#include "reflect/annotations.h"
#include "reflect/object.h"

/// The HTTP driver's client road: one client per exchange, with a cookie container of its own, a
/// time-out for the whole exchange and form-encoded bodies. It runs over the engine's web requests,
/// so it shares their network thread, their certificate checks and their connections. The answer
/// arrives on the main thread; a client whose owner was destroyed first ends quietly. Cookies that
/// the server sets are not kept. Main thread only.
class HOST_ONLY HttpClient : public Object {
 public:
  /// What came back, or why nothing did.
  struct Response {
    int status = 0;
    std::string reasonPhrase;
    /// True when the time-out ended the exchange.
    bool timedOut = false;
    /// The transport's failure; empty when an answer came, whatever its status.
    std::string transportError;
    Bytes body;
    /// The body as UTF-8, converted from the character set that the answer names.
    std::string text;

    bool IsSuccessStatus() const {
      return !timedOut && transportError.empty() && status >= 200 && status < 300;
    }
    /// The failure as the log shows it: the transport's, or the status with its reason phrase.
    std::string FailureMessage() const;
  };
  using Completion = Callback<void(const Response&)>;

  /// `timeoutSeconds` of 0 or less waits without limit.
  explicit HttpClient(double timeoutSeconds);

  /// Puts a cookie in the container for the host of `url`; it goes with requests to that host only.
  /// Throws `ArgumentError` for a name or value that a Cookie header cannot carry.
  void AddCookie(const std::string& url, const std::string& name, const std::string& value);

  void PostForm(const std::string& url, const OrderedMap<std::string, std::string>& fields,
                const Completion& completed, Ref<Object> owner);
  void Get(const std::string& url, const Completion& completed, Ref<Object> owner);

  /// True for "scheme://host..." with a scheme and a host, and for "file:///path".
  static bool IsAbsoluteUrl(const std::string& url);
  /// "host" or "host:port" of an absolute URL; "" for anything else.
  static std::string Authority(const std::string& url);

 private:
  void Send(const Ref<Engine::WebRequest>& request, const Completion& completed, Ref<Object> owner);

  double timeout_;
  struct Cookie {
    std::string authority;
    std::string name;
    std::string value;
  };
  std::vector<Cookie> cookies_;
};
