#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/json_fwd.h"
#include "exchange.h"

enum class FaultMode {
  Stall,     // holds the request until the faults are cleared or `seconds` pass, then answers it
  Fail,      // answers `status` (500 unless given) in place of the endpoint
  Drop,      // closes the connection without an answer
  Truncate,  // promises the whole body in Content-Length, sends half of it and closes
  Corrupt,   // inverts every byte of the body, keeping its length
  Answer,    // answers `status` with `body` in place of the endpoint
};

/// What a test asks the server to do wrong to the next requests that fit `host` and `path`.
struct Fault {
  std::string host = "*";  // a host's label, or "*" for every host of the game
  std::string path = "*";  // a pattern as routes take it
  FaultMode mode = FaultMode::Fail;
  int count = 1;  // requests still to hit; 0 hits every one until the faults are cleared
  double seconds = 30;
  int status = 500;
  std::string body;
  std::string contentType = "application/json";

  /// Reads {"host", "path", "mode", "count", "seconds", "status", "body", "contentType"}; only
  /// "mode" is required. Throws `ArgumentError` naming the member that is wrong.
  static Fault FromJson(const Json& value);
  Json ToJson() const;
};

/// The faults in force, shared by the server's worker threads.
class Faults {
 public:
  void Add(Fault fault);

  /// Removes every fault and lets every stalled request go on.
  void Clear();

  /// The first fault that fits the request, counting the hit; none when none fits.
  std::optional<Fault> Take(const Exchange& exchange);

  /// Waits until the faults are cleared, the server stops or the fault's time is over.
  void Stall(const Fault& fault);

  /// Releases every stall for good; called when the server stops.
  void Stop();

  Json ToJson() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::vector<Fault> faults_;
  std::uint64_t clearings_ = 0;
  bool stopped_ = false;
};
