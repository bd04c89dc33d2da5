#include "router.h"

#include <algorithm>

bool PatternMatches(std::string_view pattern, const Exchange& exchange) {
  const size_t mark = pattern.find('?');
  const std::string_view path = pattern.substr(0, mark);
  const std::string& requested = exchange.request.path;
  const bool pathFits =
      path == "*" || path == requested ||
      (path.ends_with("/*") && requested.starts_with(path.substr(0, path.size() - 1)));
  if (!pathFits) return false;
  if (mark == std::string_view::npos) return true;
  for (const auto& [name, value] : ParseFormText(pattern.substr(mark + 1))) {
    const std::string* given = exchange.QueryValue(name);
    if (!given || *given != value) return false;
  }
  return true;
}

void Router::Route(std::span<const Host> hosts, std::string method, std::string pattern,
                   Handler handler) {
  entries_.push_back(
      {{hosts.begin(), hosts.end()}, std::move(method), std::move(pattern), std::move(handler)});
}

const Handler* Router::Find(const Exchange& exchange) const {
  for (const Entry& entry : entries_) {
    if (entry.method == exchange.request.method &&
        std::ranges::find(entry.hosts, exchange.host) != entry.hosts.end() &&
        PatternMatches(entry.pattern, exchange)) {
      return &entry.handler;
    }
  }
  return nullptr;
}
