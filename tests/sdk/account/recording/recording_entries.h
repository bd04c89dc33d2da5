#pragma once

// What tests ask of the recording adapter, beside the adapter's own entries.

#include <cstdint>

#include "base/native_host.h"

/// Every call so far as a JSON array of {"entry", "args"}, and forgets them.
// NOLINTNEXTLINE(readability-redundant-declaration): the report recording has the same entry.
NATIVE_ENTRY char* recording_take_calls();
/// What the entries that answer give from now on: a text (null: a null pointer) and a number.
NATIVE_ENTRY void recording_set_answers(const char* text, int32_t number);
/// Calls the registered result callback on the calling thread, or on a thread of its own
/// (joined before returning), and gives its text.
NATIVE_ENTRY char* recording_fire(int32_t methodId, const char* json, int32_t onOwnThread);
