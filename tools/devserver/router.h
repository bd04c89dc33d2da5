#pragma once

#include <httplib.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange.h"
#include "hosts.h"

struct ServerState;

/// Fills the answer of one request. A failure it throws becomes a 500 answer with its message.
using Handler = std::function<void(ServerState&, const Exchange&, httplib::Response&)>;

/// True when the request's path and query fit the pattern: a path ("/cgi-bin/query"), a prefix
/// ending in "/*", or "*" for any path, optionally followed by "?name=value&..." of query members
/// that the request must carry with those values ("/cgi-bin/query?act=2010029").
bool PatternMatches(std::string_view pattern, const Exchange& exchange);

/// The table of endpoints: which hosts, method and pattern each handler answers. Filled once before
/// the server starts and only read afterwards.
class Router {
 public:
  void Route(std::span<const Host> hosts, std::string method, std::string pattern, Handler handler);
  void Route(Host host, std::string method, std::string pattern, Handler handler) {
    Route(std::span<const Host>(&host, 1), std::move(method), std::move(pattern),
          std::move(handler));
  }

  /// The handler of the first route, in the order they were added, that fits; null for none.
  const Handler* Find(const Exchange& exchange) const;

 private:
  struct Entry {
    std::vector<Host> hosts;
    std::string method;
    std::string pattern;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

/// Adds every endpoint of the server (routes.cpp).
void AddRoutes(Router& router);
