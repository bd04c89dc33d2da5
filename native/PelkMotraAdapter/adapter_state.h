#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/json_fwd.h"

/// What the adapter's entries share: the host's record, the configuration of PelkConfig.ini in the
/// package folder (with the updates the client made), the development server's address and the
/// result thread. Every result reaches the client's callback on that thread, in the order posted.
namespace Adapter {

void Log(int level, const std::string& message);

/// The session's folder below the data folder; empty before the start.
std::string SessionFolder();

/// A configuration value, or the empty text.
std::string Config(const std::string& key);
/// Merges a JSON object of texts into the configuration; false for anything else.
bool UpdateConfig(const std::string& json);

/// Runs `work` on the result thread; the result it gives goes to the client's callback. Work that
/// gives none delivers nothing.
void Post(std::function<std::optional<std::pair<int32_t, std::string>>()> work);

/// Hands a result to the client's callback and gives the text it answers (empty without a
/// callback). Result thread only.
std::string Ask(int32_t methodId, const std::string& json);

/// A result made of the base members: {"methodNameID", "retCode", "retMsg"}.
Json Result(int32_t methodId, int32_t retCode, const std::string& retMsg);

/// Delivers a result at once, on the result thread.
void Deliver(int32_t methodId, const Json& result);

/// POSTs a JSON body to a path of the account host; the parsed answer, or none when the server
/// did not answer 200 with a JSON object. Result thread only.
std::optional<Json> Call(const std::string& path, const Json& body);

/// A text from `malloc`, as entries return them.
char* Copy(const std::string& text);

inline std::string Text(const char* text) { return text ? text : ""; }

/// The kept session while its token is valid (login_entries.cpp).
std::optional<Json> SignedInSession();

}  // namespace Adapter
