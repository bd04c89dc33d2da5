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

// =================================================================================================
// ---- Remote configuration and the game log.
// =================================================================================================

/// Hears the keys of a fresh remote configuration, joined by ",", on the library's fetching
/// thread (not the client's main thread).
using NimbraConfigRefreshed = void (*)(void* keyList);

/// `nimbracore_configure_seturl` fetches the configuration, a JSON object, from its address;
/// `nimbracore_configure_clear` forgets it. Until it is there, and for a key it lacks or holds
/// with another type, each lookup gives its default.
NATIVE_ENTRY void zentra_remoteconfig_SetCallback(NimbraConfigRefreshed callback);
NATIVE_ENTRY int32_t zentra_remoteconfig_GetInt(const char* key, int32_t defaultValue);
NATIVE_ENTRY int64_t zentra_remoteconfig_GetLong(const char* key, int64_t defaultValue);
NATIVE_ENTRY bool zentra_remoteconfig_GetBool(const char* key, bool defaultValue);
NATIVE_ENTRY double zentra_remoteconfig_GetDouble(const char* key, double defaultValue);
/// Copies the value as UTF-8 text with its NUL into `buffer` of `capacity` bytes (a value that is
/// not a text as its JSON); false when it does not fit. A missing key copies the default.
NATIVE_ENTRY bool zentra_remoteconfig_GetString(const char* key, char* buffer, int32_t capacity,
                                                const char* defaultValue);

/// Starts the game log in the data folder's "NimbraLog" folder.
NATIVE_ENTRY void nimbra_log_init();
/// 0 debug .. 4 error, 5 none: lines below are not written.
NATIVE_ENTRY void nimbra_log_set_loglevel(int32_t level);
NATIVE_ENTRY int32_t nimbra_log_get_loglevel();
/// "mode": only 0 (synchronous, plain) is carried out, 1 and 2 are refused (false);
/// "max_file_size": bytes after which a new file begins; "exceed_op": 0 a new file, 1 no more
/// lines once the file is full.
NATIVE_ENTRY bool nimbra_log_set_option_int(const char* key, int32_t value);
/// "prefix": the files' name prefix, letters, digits, "_" and "-".
NATIVE_ENTRY bool nimbra_log_set_option_str(const char* key, const char* value);
/// One line: time, level letter, tag, file, line and function, then the text (its line breaks
/// as blanks).
NATIVE_ENTRY void nimbra_log_logx(int32_t priority, const char* log, const char* file, int32_t line,
                                  const char* function, const char* tag);
/// Removes the log files older than `hoursAgo` hours (0: none for age) and all but the newest
/// `logFileNumLimit` (0: no limit); gives how many went.
NATIVE_ENTRY int32_t nimbra_log_remove_logfile(int32_t hoursAgo, int32_t logFileNumLimit);
