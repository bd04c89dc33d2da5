#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PelkMotraAdapter/pelk_motra_adapter_entries.h"
#include "base/error.h"
#include "base/event.h"
#include "base/native_library.h"
#include "reflect/hotfix.h"
#include "sdk/account/pelk_log.h"

/// What every operation of the account binding shares: the failure guard around its log line and
/// adapter call, the argument forms of the adapter's entries, and the one handler that turns a
/// result into a record and raises its event.
namespace Nimbra::Pelk {

/// A text argument; absent passes as a null pointer and logs as nothing.
using Text = std::optional<std::string>;

#define PELK_ADAPTER(entry) NATIVE_CALL("PelkMotraAdapter", entry)

inline const char* Arg(const Text& text) { return text ? text->c_str() : nullptr; }
inline int32_t Arg(bool value) { return value ? 1 : 0; }
inline std::string Str(const Text& text) { return text ? *text : std::string(); }
inline std::string Str(bool value) { return value ? "True" : "False"; }

/// Logs a failure of an operation as its prefix, the message, "\n" and the stack trace.
void LogFailure(std::string_view prefix, const std::exception& failure);

/// Runs an operation's body; any failure is logged with `prefix` and gives `fallback`.
template <class R, class F>
R GuardedWith(std::string_view prefix, R fallback, F&& body) {
  try {
    return body();
  } catch (const std::exception& failure) {
    LogFailure(prefix, failure);
    return fallback;
  }
}

template <class F>
void GuardedWith(std::string_view prefix, F&& body) {
  try {
    body();
  } catch (const std::exception& failure) {
    LogFailure(prefix, failure);
  }
}

/// The usual prefix: the operation's name and " with unknown error = \n".
inline std::string RulePrefix(std::string_view operation) {
  return std::string(operation) + " with unknown error = \n";
}

/// A text that an entry returned, copied; none for a null pointer.
inline Text TakeText(char* text) {
  if (!text) return std::nullopt;
  return NativeLibraries::TakeText(text);
}

/// The handler of one kind of result: logs it, and when anybody listens builds the record and
/// raises the event; a subscriber's failure is logged and ends the raise. A record that cannot be
/// built fails the call.
template <class Record>
void Deliver(const Text& json, std::string_view logText, const Event<void(Ref<Record>)>& event,
             std::string_view noSubscriber, std::string_view failurePrefix = "") {
  PelkLog::Log(std::string(logText) + Str(json));
  if (!event) {
    PelkLog::LogError(std::string(noSubscriber));
    return;
  }
  const Ref<Record> record = New<Record>(json);
  try {
    event(record);
  } catch (const std::exception& failure) {
    PelkLog::LogError(std::string(failurePrefix) + StackTraceOf(failure));
  }
}

}  // namespace Nimbra::Pelk
