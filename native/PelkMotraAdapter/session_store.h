#pragma once

#include <optional>
#include <string>

/// The signed-in session, kept between starts in one file under the data folder that only the
/// owner may read, encrypted with AES-256-GCM under a key of this installation (made on first use,
/// owner-only too). A file that does not decrypt counts as no session. Any thread, one at a time.
class SessionStore {
 public:
  explicit SessionStore(std::string folder) : folder_(std::move(folder)) {}

  std::optional<std::string> Load() const;
  void Save(const std::string& session) const;
  void Clear() const;

 private:
  std::string Key() const;

  std::string folder_;
};
