#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/error.h"

template <class Signature>
class Callback;

/// A callable value with identity. Copies compare equal, and so do two callbacks made from the same
/// function, the same Lua function, or (through `Bind`) the same operation of the same object.
/// Calling an empty callback throws `MissingObjectError`. A callback may be replaced while it runs.
template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<F, Callback> && std::is_invocable_r_v<R, F&, Args...>)
  Callback(F function) : target_(std::make_shared<Holder<F>>(std::move(function))) {}

  R operator()(Args... args) const {
    const std::shared_ptr<Target> running = target_;
    if (!running) throw MissingObjectError("the callback is empty");
    return running->Call(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return target_ != nullptr; }

  bool operator==(const Callback& other) const {
    return target_ == other.target_ || (target_ && other.target_ && target_->Same(*other.target_));
  }

  /// The callable that this was made from, when it is an `F`.
  template <class F>
  const F* MadeFrom() const {
    const auto* holder = dynamic_cast<const Holder<F>*>(target_.get());
    return holder ? &holder->function : nullptr;
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual R Call(Args... args) = 0;
    virtual bool Same(const Target& other) const = 0;
  };

  template <class F>
  struct Holder final : Target {
    explicit Holder(F callable) : function(std::move(callable)) {}

    R Call(Args... args) override { return static_cast<R>(function(std::forward<Args>(args)...)); }

    bool Same(const Target& other) const override {
      if constexpr (requires(const F& a, const F& b) { a == b; }) {
        const auto* holder = dynamic_cast<const Holder*>(&other);
        return holder && holder->function == function;
      } else {
        return false;
      }
    }

    F function;
  };

  std::shared_ptr<Target> target_;
};

/// The commonest callback: no arguments and no result.
using Action = Callback<void()>;
