#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

/// Update error codes, 32 bits: the component (bits 26-31) inside the version-update module
/// (bits 23-25 = 2), the kind of failure (bits 20-22) and its detail (bits 0-19). The client turns
/// the kind and detail into the player's text, so each cause must land in its own kind.
namespace UpdateError {

/// Components of the version-update module.
enum Component : uint32_t {
  kVersionManager = 1,
  kVersionAction = 2,
  kExtractAction = 4,
  kSourceUpdateAction = 8,
  kAppUpdateAction = 10,
  kFilelistCheckAction = 11,
};

/// Kinds of download failure (bits 16-19 of a download error's detail).
enum DownloadKind : uint32_t { kTimedOut = 1, kNoConnection = 2 };

/// Details of module errors.
enum Detail : uint32_t {
  kMalformedConfig = 1,
  kUnsupportedKind = 2,
  kMalformedList = 3,
  kDigestMismatch = 5,
  kMissingArchive = 6,
  kBusy = 7,
  /// The release is made for another application version (the player's text says to update).
  kAppTooOld = 15,
};

inline uint32_t Make(uint32_t component, uint32_t kind, uint32_t detail) {
  return component << 26 | 2u << 23 | (kind & 7u) << 20 | (detail & 0xFFFFFu);
}
inline uint32_t Download(uint32_t component, DownloadKind kind, uint32_t raw) {
  return Make(component, 1, kind << 16 | (raw & 0xFFFFu));
}
/// `error` is the errno; 28 (no space) reaches the player as a full disk.
inline uint32_t System(uint32_t component, int error) {
  return Make(component, 2, static_cast<uint32_t>(error));
}
inline uint32_t Module(uint32_t component, Detail detail) { return Make(component, 3, detail); }

}  // namespace UpdateError

/// Ends a run with a code for the player.
class UpdateFailure : public std::runtime_error {
 public:
  UpdateFailure(uint32_t code, const std::string& message)
      : std::runtime_error(message), code_(code) {}
  uint32_t Code() const { return code_; }

 private:
  uint32_t code_;
};

/// Ends a run that was cancelled; no callback follows.
struct UpdateCancelled {};
