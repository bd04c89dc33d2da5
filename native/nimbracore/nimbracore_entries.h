#pragma once

// The C entries of the game-cloud core library "nimbracore": its start, its log level, the
// address of the remote configuration and the player's identity. The client binds each by name
// with NATIVE_CALL from these declarations. Texts are NUL-terminated UTF-8 that live for the call.

#include <cstdint>

#include "base/native_host.h"

/// Starts the core; `bytes` may be empty. Gives 0 (success), or 1 when it has started already.
NATIVE_ENTRY int32_t nimbracore_init(const uint8_t* bytes, int32_t length);
/// 0 debug .. 5 none: lines below the level are not written to the host's log.
NATIVE_ENTRY void nimbracore_setLogLevel(int32_t level);
/// Sets where the remote configuration comes from; false for anything but an HTTPS address.
NATIVE_ENTRY bool nimbracore_configure_seturl(const char* url);
/// Forgets the remote configuration fetched so far; true when done.
NATIVE_ENTRY bool nimbracore_configure_clear();
/// The player's channel and open id, both texts; null counts as empty.
NATIVE_ENTRY void nimbracore_setUserInfo(const char* channelId, const char* openId);
/// Ends the core; a later `nimbracore_init` starts it again.
NATIVE_ENTRY void nimbracore_releaseInstance();
