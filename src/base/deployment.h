#pragma once

#include <string>

#include "base/json_fwd.h"

/// The deployment file: every host, address, id, key and table that is a setting of the build. It
/// is loaded once at the start and only read afterwards, from any thread.
namespace Deployment {

/// Reads the file and every `Setting` of the program. A missing or malformed entry throws a
/// `FormatError` with its name.
void Load(const std::string& file);

/// The absolute path of the loaded file; empty before `Load`.
const std::string& File();

/// An entry that the program needs, declared at namespace scope beside its user:
///
///     const Deployment::Setting<std::string> kImageHost("hosts.image");
///
/// `T` is `std::string`, `bool`, a 32-bit or 64-bit integer, or a vector of strings.
template <class T>
class Setting {
 public:
  /// `name` is a dotted path of members. `isValid` may narrow what counts as well-formed.
  explicit Setting(const char* name, bool (*isValid)(const T&) = nullptr);

  /// Throws `InvalidOperationError` when no file is loaded.
  const T& operator*() const;
  const T* operator->() const { return &**this; }

 private:
  const char* name_;
  mutable T value_{};
};

}  // namespace Deployment
