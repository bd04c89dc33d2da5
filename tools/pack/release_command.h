#pragma once

namespace CLI {
class App;
}

/// `farm-pack release --from DIR --to DIR --version X.Y.Z[.N]`: a release tree that an update
/// server holds: the files of DIR at their paths, with "filelist.json" naming each file's path,
/// size and SHA-256 and the release's resource version (X.Y.Z.N; a three-part version is the
/// first resource release of that application, X.Y.Z.1). `--first-archive FILE` also writes the
/// zip that ships in the application package; `--app FILE --app-version V [--min-app-version V]`
/// offers an application package. Runs the work at the end of parsing.
void AddReleaseCommand(CLI::App& app);
