#pragma once

// What the core library knows of the process that loaded it, set once when it starts. Any thread.

#include <string>

namespace CoreHost {

void Set(std::string folder, std::string authority);
/// Empty before the start.
std::string DataFolder();
/// Empty: the system's authorities.
std::string CaFile();

}  // namespace CoreHost
