#pragma once

#include <string>
#include <string_view>

#include "base/native_host.h"

/// What the library knows of the process that loaded it, set once when it starts.
namespace Library {

/// Keeps the host's record, reads the deployment file and completes an update switch that a
/// kill interrupted, before anybody reads the resource folder.
void Start(const NativeHost& host);

/// Writes to the host's log: 0 information, 1 warning, 2 error. Any thread.
void Log(int level, std::string_view message);

/// The certificate authority that the deployment file names; empty: the system's.
std::string CaFile();

/// Where the player's data is kept; empty before the start.
std::string DataFolder();

/// Recovers the update switch of the data folder's updater records.
void RecoverUpdates();

}  // namespace Library
