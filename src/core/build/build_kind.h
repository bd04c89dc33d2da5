#pragma once

/// What a build is: its platform code and its kind, fixed when the client is linked (one tiny
/// source file per variant, chosen with CMake options). The test driver may set both before the
/// shell starts.
namespace Build {

/// 14 Android, 13 iOS, 10 desktop, 0 browser.
int Platform();

enum class Kind { Release, Debug, Debug2 };
Kind CurrentKind();

/// The application package's version, such as "1.0.0".
const char* AppVersion();
/// The package's version as one number that grows with every release: major * 10000 + minor * 100
/// + patch, so "1.2.3" is 10203.
int VersionCode();
/// The application package's name.
const char* BundleId();

/// For the test driver only, before anything reads them.
void Override(int platform, Kind kind);

}  // namespace Build
