/*
 * Fetches small HTTPS documents through the updater's downloader, turning its failure and cancel
 * exceptions into an empty result, and percent-encodes query text with curl.
 */
#include <curl/curl.h>

#include <atomic>

#include "nimbra/net/background.h"
#include "nimbra/porvin/downloader.h"
#include "nimbra/porvin/library_state.h"
#include "nimbra/porvin/update_error.h"

namespace Net {

std::optional<std::string> FetchDocument(const std::string& url) {
  if (!url.starts_with("https://")) return std::nullopt;
  // The downloader takes a cancel flag; this one is local and const, so nothing can cancel the
  // fetch midway.
  const std::atomic<bool> cancelled = false;
  try {
    Downloader downloader({.caFile = Library::CaFile(), .timeoutSeconds = 10}, cancelled, 0);
    return downloader.Fetch(url);
  } catch (const UpdateFailure&) {
    return std::nullopt;
  } catch (const UpdateCancelled&) {
    return std::nullopt;
  }
}

std::string Escape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string result = escaped;
  curl_free(escaped);
  return result;
}

}  // namespace Net
