#pragma once

#include <nlohmann/json_fwd.hpp>

/// A JSON value whose members keep their order. Headers include this; sources include json.h.
using Json = nlohmann::ordered_json;
