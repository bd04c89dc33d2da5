#pragma once

#include <deque>
#include <mutex>

#include "base/json.h"
#include "exchange.h"

/// The requests that reached the hosts of the game, oldest first, for tests to check what the
/// client sent. Shared by the server's worker threads; keeps the latest `kLimit`.
class RequestLog {
 public:
  static constexpr size_t kLimit = 10000;

  /// Records {"host", "method", "path", "query", "headers", "form", "cookies", "body"}; the last
  /// four members keep the client's order.
  void Add(const Exchange& exchange);

  Json ToJson() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Json> records_;
};
