#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "base/event.h"

/// Subscriptions that are taken back, latest first, when this object goes. The SDKs' events are
/// static and outlive a test, so a handler that captures a test's locals is added through one of
/// these, declared after the locals it captures.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;

  ~Subscriptions() {
    while (!undo_.empty()) {
      undo_.back()();
      undo_.pop_back();
    }
  }

  template <class Signature>
  void Add(Event<Signature>& event, typename Event<Signature>::Handler handler) {
    event.Add(handler);
    undo_.push_back([&event, handler = std::move(handler)] { event.Remove(handler); });
  }

 private:
  std::vector<std::function<void()>> undo_;
};
