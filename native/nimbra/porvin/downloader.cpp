/*
 * Drives libcurl from one loop that turns URLs into text in memory or into checked files on disk.
 * Fetch and FetchAll make a Transfer for each attempt and give its address to curl. Pump then
 * moves the data, and curl calls back into OnHeader and OnData, which judge the answer and store
 * the bytes. When curl reports the end, Fetch returns the body, while FetchAll renames the part,
 * queues the item again or throws. A Transfer must outlive its handle's stay in the multi handle,
 * because curl keeps the raw pointer.
 */
#include "nimbra/porvin/downloader.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <chrono>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "base/error.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "nimbra/porvin/disk.h"
#include "nimbra/porvin/update_error.h"

namespace {

// Attempts for one file within one run: transfers that broke, and downloads that failed the check.
constexpr int kMaxBrokenTransfers = 4;
constexpr int kMaxBadDownloads = 3;
constexpr size_t kMaxDocumentSize = 64 << 20;

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// An empty pointer stands for failure and does not stop the download: Intact then hashes the part
// file from the disk.
DigestContext NewSha256() {
  DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) context.reset();
  return context;
}

std::string HexDigest(EVP_MD_CTX* context) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context, digest, &size) != 1) return "";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// One transfer under way: into memory (a document) or into a part file (an item).
struct Downloader::Transfer {
  CURL* easy = nullptr;
  const Item* item = nullptr;
  std::unique_ptr<Disk::Appender> file;
  std::string body;
  uint64_t offset = 0;
  // Where the server says its range begins. Without the header it stays empty, which equals no
  // size, so a 206 that does not name its range is refused.
  std::optional<uint64_t> rangeStart;
  bool decided = false;
  bool accepted = false;
  bool oversized = false;
  // An exception may not pass through curl's C code, so OnData parks it here and FetchAll throws
  // it again on the C++ side.
  std::exception_ptr writeFailure;
  uint64_t* received = nullptr;
  // The digest of the part as it is written, when it was written from its first byte; a resumed
  // part is read back instead.
  DigestContext digest{nullptr, &EVP_MD_CTX_free};

  long Status() const {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    // For "Content-Range: bytes 500-999/1000" the first 20 characters match in any letter case,
    // and the rest, trimmed and cut at the dash, gives 500.
    if (line.size() > 21 && Strings::ToLowerAscii(line.substr(0, 20)) == "content-range: bytes") {
      try {
        const std::string_view rest = Strings::Trim(line.substr(20));
        transfer.rangeStart = Strings::Parse<uint64_t>(rest.substr(0, rest.find('-')));
      } catch (const Error&) {
        // No part file reaches this size, so Take refuses the answer when it compares the two.
        transfer.rangeStart = UINT64_MAX;
      }
    }
    return size * count;
  }

  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t length = size * count;
    try {
      return transfer.Take(data, length) ? length : 0;
    } catch (...) {
      transfer.writeFailure = std::current_exception();
      return 0;
    }
  }

  // False aborts the transfer.
  bool Take(const char* data, size_t length) {
    if (!decided) {
      decided = true;
      const long status = Status();
      accepted = status == 200 || status == 206;
      if (accepted && item) {
        if (status == 200 && file->Size() > 0) {
          file->Truncate();
        } else if (status == 206 && rangeStart != file->Size()) {
          // With 500 bytes on the disk only a range that starts at 500 fits. The accepted flag is
          // already true, so FetchAll takes the resulting write error for a bad part and deletes
          // it, instead of asking for the same range again.
          return false;
        }
        if (file->Size() == 0) digest = NewSha256();
      }
    }
    // The body of an error answer is of no use.
    if (!accepted) return true;
    *received += length;
    if (!item) {
      body.append(data, length);
      return body.size() <= kMaxDocumentSize;
    }
    // Checked before the write: with an entry of 1000 bytes and 900 on the disk, a chunk of 200
    // ends the transfer and none of it is written.
    if (file->Size() + length > item->entry.size) {
      oversized = true;
      return false;
    }
    file->Write(data, length);
    if (digest && EVP_DigestUpdate(digest.get(), data, length) != 1) digest.reset();
    return true;
  }

  /// Whether the finished part holds exactly the item's content.
  bool Intact() {
    const ReleaseFile& entry = item->entry;
    if (!digest) return Matches(item->partPath, entry);
    return Disk::FileSize(item->partPath) == static_cast<int64_t>(entry.size) &&
           HexDigest(digest.get()) == entry.sha256;
  }
};

Downloader::Downloader(Settings settings, const std::atomic<bool>& cancelled, uint32_t component)
    : settings_(std::move(settings)),
      cancelled_(cancelled),
      component_(component),
      multi_(curl_multi_init()),
      windowStart_(NowMilliseconds()) {}

Downloader::~Downloader() { curl_multi_cleanup(multi_); }

// The caller owns the handle and must clean it up. Since curl copies string options, temporary
// texts may be passed. Redirects are not turned on, so a 3xx answer ends as a failed status.
CURL* Downloader::NewEasy(const std::string& url) {
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
  // Less than 1 byte a second for the whole timeout ends the transfer as timed out. The total time
  // has no limit, so a slow but steady download goes on.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings_.timeoutSeconds);
  if (settings_.bufferSize > 0) curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, settings_.bufferSize);
  if (settings_.maxBytesPerSecond > 0) {
    curl_easy_setopt(easy, CURLOPT_MAX_RECV_SPEED_LARGE, settings_.maxBytesPerSecond);
  }
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
  return easy;
}

// The poll waits at most 100 ms and returns sooner when a socket is ready, so a cancel is noticed
// even while no data flows. A throw leaves the transfers in the multi handle, and the callers must
// release them.
void Downloader::Pump() {
  if (cancelled_) throw UpdateCancelled{};
  int running = 0;
  curl_multi_perform(multi_, &running);
  curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
  curl_multi_perform(multi_, &running);
  if (cancelled_) throw UpdateCancelled{};
}

void Downloader::Measure(uint64_t received) {
  const int64_t now = NowMilliseconds();
  if (now - windowStart_ >= 1000) {
    // Divides by the true length of the window: 3,000,000 bytes in 1500 ms give 2,000,000 a
    // second.
    speed_ = static_cast<uint32_t>((received - windowBytes_) * 1000 / (now - windowStart_));
    windowBytes_ = received;
    windowStart_ = now;
  }
}

namespace {

// A code for a transfer that ended without an answer.
uint32_t TransportCode(uint32_t component, CURLcode result) {
  using namespace UpdateError;
  return result == CURLE_OPERATION_TIMEDOUT ? Download(component, kTimedOut, result)
                                            : Download(component, kNoConnection, result);
}

// Failures that a second attempt at once would not mend.
bool IsHopeless(CURLcode result) {
  return result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST ||
         result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE ||
         result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_URL_MALFORMAT;
}

}  // namespace

// Each attempt starts with an empty body, as documents are not resumed. Only a transfer that curl
// reports as failed is tried again, up to four attempts; an answer with another status throws at
// once.
std::string Downloader::Fetch(const std::string& url) {
  uint64_t received = 0;
  for (int attempt = 1;; ++attempt) {
    Transfer transfer;
    transfer.received = &received;
    transfer.easy = NewEasy(url);
    curl_easy_setopt(transfer.easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, &transfer);
    curl_multi_add_handle(multi_, transfer.easy);
    const auto release = [&] {
      curl_multi_remove_handle(multi_, transfer.easy);
      curl_easy_cleanup(transfer.easy);
    };
    CURLcode result = CURLE_OK;
    try {
      for (bool done = false; !done;) {
        Pump();
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
          if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.easy) {
            result = message->data.result;
            done = true;
          }
        }
      }
    } catch (...) {
      release();
      throw;
    }
    const long status = transfer.Status();
    release();
    if (result == CURLE_OK && status == 200) return std::move(transfer.body);
    if (result == CURLE_OK) {
      throw UpdateFailure(UpdateError::Download(component_, UpdateError::kNoConnection, status),
                          fmt::format("{} answered {}", url, status));
    }
    if (IsHopeless(result) || attempt >= kMaxBrokenTransfers) {
      throw UpdateFailure(TransportCode(component_, result),
                          fmt::format("{}: {}", url, curl_easy_strerror(result)));
    }
  }
}

// The queue and the counting maps hold pointers into `items`, so the vector must not change during
// the call.
void Downloader::FetchAll(const std::vector<Item>& items, int parallel, const Progress& progress) {
  std::deque<const Item*> pending;
  for (const Item& item : items) pending.push_back(&item);
  std::map<const Item*, int> broken;
  std::map<const Item*, int> bad;
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  uint64_t doneBytes = 0;
  uint64_t received = 0;
  uint32_t filesDone = 0;
  windowBytes_ = 0;
  windowStart_ = NowMilliseconds();

  const auto finishItem = [&](const Item& item) {
    Disk::Rename(item.partPath, item.finalPath);
    doneBytes += item.entry.size;
    ++filesDone;
  };
  // A part file that failed its check is never used again.
  const auto reject = [&](const Item& item) {
    Disk::Remove(item.partPath);
    if (++bad[&item] >= kMaxBadDownloads) {
      throw UpdateFailure(UpdateError::Module(component_, UpdateError::kDigestMismatch),
                          fmt::format("{} keeps failing its check", item.url));
    }
    pending.push_back(&item);
  };
  const auto start = [&](const Item& item) {
    const int64_t partSize = Disk::FileSize(item.partPath);
    if (partSize > static_cast<int64_t>(item.entry.size)) Disk::Remove(item.partPath);
    // A full part is checked on the spot, because a range that starts at its end would ask for
    // nothing. A spoiled one counts as a bad download, just like a fresh one.
    if (partSize == static_cast<int64_t>(item.entry.size) && item.entry.size > 0) {
      if (Matches(item.partPath, item.entry)) return finishItem(item);
      return reject(item);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->item = &item;
    transfer->received = &received;
    transfer->file = std::make_unique<Disk::Appender>(item.partPath, false);
    transfer->offset = transfer->file->Size();
    transfer->easy = NewEasy(item.url);
    if (transfer->offset > 0) {
      curl_easy_setopt(transfer->easy, CURLOPT_RANGE, fmt::format("{}-", transfer->offset).c_str());
    }
    curl_easy_setopt(transfer->easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer.get());
    curl_multi_add_handle(multi_, transfer->easy);
    CURL* easy = transfer->easy;
    active.emplace(easy, std::move(transfer));
  };
  const auto finish = [&](Transfer& transfer, CURLcode result) {
    const Item& item = *transfer.item;
    if (transfer.writeFailure) {
      try {
        std::rethrow_exception(transfer.writeFailure);
      } catch (const FileError& failure) {
        throw UpdateFailure(UpdateError::System(component_, failure.Code()), failure.what());
      }
    }
    const long status = transfer.Status();
    if (result == CURLE_OK && (status == 200 || status == 206)) {
      // Made durable with the rest of the stage before the switch; a part or staged file that a
      // power loss spoiled fails its check on the next run and is fetched again.
      transfer.file.reset();
      return transfer.Intact() ? finishItem(item) : reject(item);
    }
    transfer.file.reset();
    if (result == CURLE_OK && status == 416) {
      // The part is as long as the server's file, or longer: the check decides.
      if (Disk::FileSize(item.partPath) == static_cast<int64_t>(item.entry.size) &&
          Matches(item.partPath, item.entry)) {
        return finishItem(item);
      }
      return reject(item);
    }
    if (result == CURLE_OK) {
      throw UpdateFailure(UpdateError::Download(component_, UpdateError::kNoConnection, status),
                          fmt::format("{} answered {}", item.url, status));
    }
    // Here the content is at fault and not the connection, so resuming would repeat the error; the
    // part is deleted and counted as bad.
    if (transfer.oversized || (result == CURLE_WRITE_ERROR && transfer.accepted)) {
      return reject(item);
    }
    // The part stays on the disk, so after a break at byte 700 the next start asks for "700-".
    // Progress made in between does not reset the count.
    if (IsHopeless(result) || ++broken[&item] >= kMaxBrokenTransfers) {
      throw UpdateFailure(TransportCode(component_, result),
                          fmt::format("{}: {}", item.url, curl_easy_strerror(result)));
    }
    pending.push_back(&item);
  };

  const auto releaseAll = [&] {
    for (auto& [easy, transfer] : active) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    active.clear();
  };
  try {
    int64_t lastReport = 0;
    while (!pending.empty() || !active.empty()) {
      // At least one transfer must be allowed: with a limit of 0 nothing would start and the outer
      // loop would spin for ever.
      while (!pending.empty() && static_cast<int>(active.size()) < std::max(parallel, 1)) {
        const Item* item = pending.front();
        pending.pop_front();
        start(*item);
      }
      // Parts already on the disk may have settled the started items without a transfer, which
      // leaves nothing to wait for.
      if (active.empty()) continue;
      Pump();
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied now, since removing the handle below invalidates the message.
        const CURLcode result = message->data.result;
        // Taken out of the map before `finish` can throw, so that `releaseAll` does not free the
        // same handle a second time.
        auto node = active.extract(easy);
        curl_multi_remove_handle(multi_, easy);
        // Declared after `node` and so run before it is destroyed: the easy handle goes before the
        // Transfer that it points to.
        const ScopeExit cleanup([easy] { curl_easy_cleanup(easy); });
        finish(*node.mapped(), result);
      }
      Measure(received);
      if (const int64_t now = NowMilliseconds(); now - lastReport >= 100) {
        lastReport = now;
        // File sizes include bytes resumed from an earlier run, so progress starts where the part
        // left off. It can fall back when a part is emptied or deleted.
        uint64_t under = 0;
        for (const auto& [easy, transfer] : active) under += transfer->file->Size();
        progress(doneBytes + under, filesDone);
      }
    }
  } catch (...) {
    releaseAll();
    throw;
  }
  // The loop reports at most every 100 ms and may have skipped the last files, so the final totals
  // are given here.
  progress(doneBytes, filesDone);
}
