#pragma once

// What tests ask of the recording reporting library, beside the library's own entries.

#include <cstdint>

#include "base/native_host.h"

/// Every call so far as a JSON array of {"entry", "args"} (byte arrays as hexadecimal texts),
/// and forgets them.
NATIVE_ENTRY char* recording_take_calls();
/// What the entries that answer with a number give from now on.
NATIVE_ENTRY void recording_set_answer(int32_t number);
/// Queues an upload result: a record of that length over the text's bytes; a negative length
/// queues a null data pointer with length 0.
NATIVE_ENTRY void recording_push_upload_result(const char* text, int32_t length);
/// How many upload records were released so far.
NATIVE_ENTRY int32_t recording_freed_results();
/// Starts the record afresh, as a new process does: no calls, answers of 0, no queued results and
/// none released.
NATIVE_ENTRY void recording_reset();
