#pragma once

// The remote configuration: one JSON object fetched over HTTPS from the address the client sets,
// on a thread of its own, and kept in memory. Lookups run on any thread.

#include <optional>
#include <string>

#include "base/json_fwd.h"

namespace RemoteConfig {

/// Fetches the object from `url`; once it is there, the refresh callback hears its keys.
void Fetch(const std::string& url);
void Clear();
/// The value of `key`, or none.
std::optional<Json> Value(const std::string& key);

}  // namespace RemoteConfig
