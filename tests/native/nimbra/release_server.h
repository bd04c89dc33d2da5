#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "native/nimbra/test_authority.h"

namespace httplib {
class SSLServer;
}

/// A static HTTPS server on loopback for a release tree, answering ranges with 206 and 416, with
/// switches that break, spoil, stall or simplify its answers for chosen files.
class ReleaseServer {
 public:
  /// What goes wrong with one answer.
  struct Fault {
    /// Closes the connection after this many bytes of the file.
    long breakAt = -1;
    /// Flips a byte of the content.
    bool corrupt = false;
    /// Sends nothing for this many milliseconds before the first byte.
    int stallMilliseconds = 0;
    /// Answers a range request with the whole file and 200.
    bool ignoreRange = false;
  };

  ReleaseServer(const TestAuthority& authority, std::string folder);
  ~ReleaseServer();

  /// "https://image.farm.localhost:PORT".
  std::string Url() const;
  /// The next answer for the path that has no fault queued yet goes wrong this way.
  void AddFault(const std::string& path, Fault fault, int times = 1);
  /// Requests so far, each as its path and, for a range request, " " + the Range header.
  std::vector<std::string> Requests();
  /// The count of requests for one path.
  int RequestsFor(const std::string& path);

 private:
  std::string folder_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::deque<Fault>> faults_;
  std::vector<std::string> requests_;
  std::atomic<bool> stopping_ = false;
};
