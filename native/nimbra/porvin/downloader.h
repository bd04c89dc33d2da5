#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nimbra/porvin/release_list.h"

/// HTTPS transfers of one update run over libcurl's multi interface, with connections reused and
/// certificates verified. It runs on the run's own thread; only `Speed` may be read from others.
/// Failures are `UpdateFailure`s with the code for the player; a cancel throws `UpdateCancelled`.
class Downloader {
 public:
  struct Settings {
    /// Empty: the system's authorities.
    std::string caFile;
    /// Seconds without data after which a transfer times out.
    long timeoutSeconds = 30;
    long bufferSize = 0;
    curl_off_t maxBytesPerSecond = 0;
  };

  /// One file to fetch into `finalPath`. It lands there only once its size and digest check out;
  /// meanwhile it grows in `partPath`, from which a later attempt resumes.
  struct Item {
    std::string url;
    std::string partPath;
    std::string finalPath;
    ReleaseFile entry;
  };

  /// Bytes of every item done or under way, and the count of items done.
  using Progress = std::function<void(uint64_t bytes, uint32_t filesDone)>;

  Downloader(Settings settings, const std::atomic<bool>& cancelled, uint32_t component);
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;
  ~Downloader();

  /// A small document, whole. Any status but 200 fails.
  std::string Fetch(const std::string& url);

  /// Fetches every item, `parallel` at once. A broken transfer resumes where it stopped; a file
  /// that fails its check is deleted and fetched again, a bounded number of times.
  void FetchAll(const std::vector<Item>& items, int parallel, const Progress& progress);

  /// Bytes received over the last whole second.
  uint32_t Speed() const { return speed_; }

 private:
  struct Transfer;

  CURL* NewEasy(const std::string& url);
  /// Runs the multi handle once; throws on a cancel.
  void Pump();
  void Measure(uint64_t received);

  Settings settings_;
  const std::atomic<bool>& cancelled_;
  uint32_t component_;
  CURLM* multi_;
  std::atomic<uint32_t> speed_ = 0;
  // Bytes received when the present second began.
  uint64_t windowBytes_ = 0;
  int64_t windowStart_ = 0;
};
