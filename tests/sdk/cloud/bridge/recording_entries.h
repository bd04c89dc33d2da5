#pragma once

// A stand-in for the game-cloud library that records how the binding calls its peer registry and
// lets a test send what the library would send; its reads fill what a test sets and report back a
// length of the test's choice. Only the entries that the tests of this folder reach exist.

#include <cstdint>

#include "base/native_host.h"
#include "nimbra/nimbra_entries.h"

/// Every registry call since the last look, one a line ("add 1 Nimbra.Test.Peer", "remove 1",
/// "quit"), and forgets them; the caller frees the text.
NATIVE_ENTRY char* recording_Calls();
NATIVE_ENTRY void recording_SendMessage(uint64_t id, const char* function, const char* text);
NATIVE_ENTRY void recording_SendResult(uint64_t id, const char* function, int32_t result);
NATIVE_ENTRY void recording_SendResultStruct(uint64_t id, const char* function,
                                             const uint8_t* bytes, int32_t length);
NATIVE_ENTRY void recording_SendStruct(uint64_t id, const char* function, void* pointer);
NATIVE_ENTRY void recording_SendBuffer(uint64_t id, const char* function, const uint8_t* bytes,
                                       int32_t length);
NATIVE_ENTRY void recording_SendResultBuffer(uint64_t id, const char* function, int32_t result,
                                             const uint8_t* bytes, int32_t length);
NATIVE_ENTRY void recording_SendResultStructBuffer(uint64_t id, const char* function,
                                                   const uint8_t* result, int32_t resultLength,
                                                   const uint8_t* bytes, int32_t length);
NATIVE_ENTRY void recording_SendVoidMethodParam(uint64_t id, int32_t methodId, const char* text);
/// What the read entries (lock-step frames, room details, gateway metadata) copy into their
/// buffer, as far as it holds, and the length they then report back.
NATIVE_ENTRY void recording_SetRead(const uint8_t* bytes, int32_t length, int32_t reported);
