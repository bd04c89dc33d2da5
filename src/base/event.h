#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "base/callback.h"

template <class Signature>
class Event;

/// A list of subscribers, usable from any thread. Raising it calls those who were subscribed at
/// that moment, in the order they were added and with no lock held; a subscriber's failure ends the
/// raise. With a result type, the last subscriber's result counts.
template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using Handler = Callback<R(Args...)>;

  /// An empty handler is ignored; one that is added twice is called twice.
  void Add(Handler handler) {
    if (handler) Change([&](List& list) { list.push_back(std::move(handler)); });
  }

  /// Takes back the latest subscription of an equal handler.
  void Remove(const Handler& handler) {
    Change([&](List& list) {
      const auto found = std::find(list.rbegin(), list.rend(), handler);
      if (found != list.rend()) list.erase(std::next(found).base());
    });
  }

  void Clear() {
    Change([](List& list) { list.clear(); });
  }

  /// True when anybody is subscribed.
  explicit operator bool() const { return Snapshot() != nullptr; }

  R operator()(Args... args) const {
    const auto list = Snapshot();
    if (!list) return R();
    for (size_t i = 0; i + 1 < list->size(); ++i) (*list)[i](args...);
    return list->back()(args...);
  }

 private:
  using List = std::vector<Handler>;

  std::shared_ptr<const List> Snapshot() const {
    const std::lock_guard lock(mutex_);
    return list_;
  }

  void Change(auto edit) {
    // Outlives the lock: dropping a handler may run any destructor.
    std::shared_ptr<const List> replaced;
    const std::lock_guard lock(mutex_);
    List next = list_ ? *list_ : List();
    edit(next);
    replaced =
        std::exchange(list_, next.empty() ? nullptr : std::make_shared<List>(std::move(next)));
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;
};
