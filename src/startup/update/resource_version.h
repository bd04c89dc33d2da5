#pragma once

#include <string>

/// The resource version that the settings store keeps under "currentAssetsVersion": the version of
/// the files in the resource folder as of the last switch that the update service reported done.
/// It is written only after such a report, so it is never ahead of the files. Main thread only.
namespace ResourceVersion {

/// The stored version; on a fresh install "0.0.0.0", which is stored then.
std::string Current();
/// Stores the version of a switch that has completed.
void Store(const std::string& version);

}  // namespace ResourceVersion
