#pragma once

#include <exception>

#include "sdk/cloud/bridge/log_manager.h"

/// Raising a service event from a native notification: subscribers' failures are logged and go
/// no further, so none reaches the library that notified.
namespace Nimbra {

template <class E, class... Args>
void RaiseGuarded(const E& event, const Args&... args) {
  if (!event) return;
  try {
    event(args...);
  } catch (const std::exception& failure) {
    ADebug::LogException(failure);
  }
}

}  // namespace Nimbra
