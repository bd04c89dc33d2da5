#pragma once

#include <string>
#include <string_view>

#include "base/json_fwd.h"

/// What the JSON tables of addresses (picture URL tables and bundle lists) share.
namespace UrlTables {

/// Parses `text` into `data` and reads its root address, tolerantly, from `rootKey` into `root`.
/// A malformed text throws `FormatError` and changes neither.
void Load(std::string_view text, const char* rootKey, Json& data, std::string& root);

/// A member that a lookup needs; `MissingKeyError` when `data` has none of that name.
const Json& Needed(const Json& data, const std::string& key);

}  // namespace UrlTables
