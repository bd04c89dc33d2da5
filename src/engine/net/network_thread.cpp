/*
 * Runs requests on a single worker thread that drives libcurl's multi handle. `Submit` queues a
 * `Transfer` and wakes the thread; `Begin` checks and configures it, libcurl's callbacks fill its
 * outcome, and `Ended` sends it on to `Redirect`, `Succeed` or `Fail`. The last two end in `Post`,
 * which destroys the transfer and hands the outcome to `WebRequest::Finish` on the main thread.
 * The mutex guards the incoming queue, the closing counters, the stop flag and the replacement of
 * the multi handle. The active list needs no lock, because only the worker thread uses it until
 * that thread is joined.
 */
#include "engine/net/network_thread.h"

#include <fmt/core.h>

#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/net/curl_library.h"

namespace Engine::NetworkThread {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxRedirects = 10;

/// One request on the network thread, from its submission to its outcome.
struct Transfer {
  Ref<WebRequest> request;
  WebRequest::Setup setup;
  WebRequest::Outcome outcome;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // libcurl keeps pointers to this buffer and to the `Transfer` itself, so the object must stay at
  // one address; moving the `unique_ptr` that owns it leaves it in place.
  char errorText[CURL_ERROR_SIZE] = {};
  std::string url;
  std::string method;
  std::string firstOrigin;
  bool sendCookies = true;
  int redirects = 0;
  // Taken at submission, so time spent in the queue and on earlier redirects counts against the
  // timeout.
  Clock::time_point started = Clock::now();
  std::FILE* file = nullptr;
  std::string partFile;
  std::string writeFailure;

  // Cleans up however the transfer ends: a `partFile` name that is still set marks a download that
  // did not complete, and its file is closed and deleted. `Succeed` clears the name after its
  // rename to prevent that.
  ~Transfer() {
    if (file) std::fclose(file);
    if (!partFile.empty()) std::remove(partFile.c_str());
    CURL_CALL(curl_slist_free_all)(headers);
    if (easy) CURL_CALL(curl_easy_cleanup)(easy);
  }
};

bool IsFollowed(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// "scheme://host:port" of an absolute address, or "" when it has none.
std::string OriginOf(const std::string& url, std::string* scheme = nullptr) {
  CURLU* parsed = CURL_CALL(curl_url)();
  std::string origin;
  if (CURL_CALL(curl_url_set)(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* part = nullptr;
    std::string parts[3];
    const CURLUPart names[3] = {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT};
    for (int i = 0; i < 3; ++i) {
      const CURLUcode code =
          CURL_CALL(curl_url_get)(parsed, names[i], &part, i == 2 ? CURLU_DEFAULT_PORT : 0);
      if (code == CURLUE_OK && part) parts[i] = Strings::ToLowerAscii(part);
      CURL_CALL(curl_free)(part);
      part = nullptr;
    }
    if (scheme) *scheme = parts[0];
    origin = parts[0] + "://" + parts[1] + ":" + parts[2];
  }
  CURL_CALL(curl_url_cleanup)(parsed);
  return origin;
}

void OpenPart(Transfer& transfer) {
  const std::filesystem::path target(transfer.setup.downloadFile);
  if (target.has_parent_path()) Files::CreateFolders(target.parent_path());
  Files::CheckWrite("create", transfer.partFile);
  transfer.file = std::fopen(transfer.partFile.c_str(), "wb");
  if (!transfer.file) throw FileError("cannot write " + transfer.partFile);
}

size_t WriteBody(char* data, size_t size, size_t count, void* pointer) {
  auto& transfer = *static_cast<Transfer*>(pointer);
  // A short count makes libcurl end the transfer with an error, so skipped bytes must be reported
  // as consumed too.
  const size_t length = size * count;
  long status = 0;
  CURL_CALL(curl_easy_getinfo)(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  // The body of an answer that is followed is no part of the result.
  if (IsFollowed(status)) return length;
  if (transfer.partFile.empty()) {
    transfer.outcome.body.insert(transfer.outcome.body.end(), data, data + length);
    return length;
  }
  try {
    if (!transfer.file) OpenPart(transfer);
    Files::CheckWrite("write", transfer.partFile);
    if (std::fwrite(data, 1, length, transfer.file) != length) {
      throw FileError("cannot write " + transfer.partFile);
    }
  } catch (const FileError& failure) {
    // An exception must not unwind through libcurl's C frames, so the text is kept here for
    // `Ended`, which prefers it to libcurl's general message.
    transfer.writeFailure = failure.what();
    return CURL_WRITEFUNC_ERROR;
  }
  return length;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* pointer) {
  auto& outcome = static_cast<Transfer*>(pointer)->outcome;
  const size_t length = size * count;
  const std::string_view line = Strings::Trim(std::string_view(data, length));
  if (line.starts_with("HTTP/")) {
    // A new answer begins: after a redirect or an interim answer, only the last one counts.
    outcome.headers.clear();
    // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 enclose the code, which leaves "Not
    // Found"; "HTTP/2 200" has no second space and gives an empty reason.
    const size_t code = line.find(' ');
    const size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
    outcome.reason =
        reason == std::string_view::npos ? "" : std::string(Strings::Trim(line.substr(reason)));
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    outcome.headers[Strings::ToLowerAscii(line.substr(0, colon))] =
        std::string(Strings::Trim(line.substr(colon + 1)));
  }
  return length;
}

// Runs on the network thread. A non-zero result makes libcurl end the transfer, which is how an
// abort takes effect inside a call to libcurl; `DropAborted` handles one noticed between calls.
int NoteProgress(void* pointer, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(pointer);
  transfer.request->NoteProgress(received, expected);
  return transfer.request->IsAborted() ? 1 : 0;
}

class Worker {
 public:
  Worker() {
    // libcurl is initialised before the thread starts. If this throws, the static in `TheWorker`
    // stays unconstructed and the next call tries again.
    if (CURL_CALL(curl_global_init)(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw InvalidOperationError("cannot start libcurl");
    }
    multi_ = CURL_CALL(curl_multi_init)();
    thread_ = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      CURL_CALL(curl_multi_wakeup)(multi_);
    }
    // The thread must be gone before its lists are cleared, and the easy handles are freed before
    // the multi handle they ran on. Requests still queued or running get no outcome.
    thread_.join();
    active_.clear();
    incoming_.clear();
    CURL_CALL(curl_multi_cleanup)(multi_);
  }

  // The wake-up stays under the lock because `ClosePoolWhenIdle` may replace and free `multi_`;
  // without the lock the call could reach a freed handle. libcurl remembers a wake-up sent while
  // nobody polls, so the next poll returns at once.
  void Submit(std::unique_ptr<Transfer> transfer) {
    const std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(transfer));
    CURL_CALL(curl_multi_wakeup)(multi_);
  }

  void Wake() {
    const std::lock_guard lock(mutex_);
    CURL_CALL(curl_multi_wakeup)(multi_);
  }

  // Each caller waits for its own number: with `closingsDone_` at 1 and two callers holding 2 and
  // 3, a single replacement sets it to 3 and releases both. False means the time ran out first.
  bool CloseIdle(double seconds) {
    std::unique_lock lock(mutex_);
    const std::uint64_t wanted = ++closingsAsked_;
    CURL_CALL(curl_multi_wakeup)(multi_);
    return closed_.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return closingsDone_ >= wanted || stopping_; });
  }

 private:
  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> arrived;
      {
        const std::lock_guard lock(mutex_);
        if (stopping_) break;
        arrived.swap(incoming_);
      }
      for (auto& transfer : arrived) Begin(std::move(transfer));
      ClosePoolWhenIdle();
      int running = 0;
      CURL_CALL(curl_multi_perform)(multi_, &running);
      while (CURLMsg* message = CURL_CALL(curl_multi_info_read)(multi_, &running)) {
        // The message becomes invalid once the handle is removed, which `Ended` does early on, so
        // both values are passed on as copies.
        if (message->msg == CURLMSG_DONE) Ended(message->easy_handle, message->data.result);
      }
      DropAborted();
      CURL_CALL(curl_multi_poll)(multi_, nullptr, 0, 500, nullptr);
    }
    for (auto& transfer : active_) CURL_CALL(curl_multi_remove_handle)(multi_, transfer->easy);
  }

  // The pool of connections belongs to the multi handle; a new handle starts an empty one.
  void ClosePoolWhenIdle() {
    CURLM* old = nullptr;
    {
      const std::lock_guard lock(mutex_);
      // A request that came in after the swap in `Run` also postpones the closing; the counters
      // stay unequal and a later round tries again.
      if (closingsAsked_ == closingsDone_ || !active_.empty() || !incoming_.empty()) return;
      CURLM* fresh = CURL_CALL(curl_multi_init)();
      if (!fresh) return;
      old = std::exchange(multi_, fresh);
      closingsDone_ = closingsAsked_;
      closed_.notify_all();
    }
    CURL_CALL(curl_multi_cleanup)(old);
  }

  void Begin(std::unique_ptr<Transfer> transfer) {
    Transfer& t = *transfer;
    t.url = t.setup.url;
    t.method = t.setup.method;
    std::string scheme;
    t.firstOrigin = OriginOf(t.url, &scheme);
    if (scheme != "https" && scheme != "file") {
      return Fail(std::move(transfer), fmt::format("only https and file addresses can be "
                                                   "requested, not \"{}\"",
                                                   t.url));
    }
    if (!t.setup.downloadFile.empty()) t.partFile = t.setup.downloadFile + ".part";
    t.easy = CURL_CALL(curl_easy_init)();
    if (!t.easy) return Fail(std::move(transfer), "cannot start a transfer");
    for (const auto& [name, value] : t.setup.headers) {
      t.headers = CURL_CALL(curl_slist_append)(t.headers, (name + ": " + value).c_str());
    }
    // A form POST goes out whole at once; waiting for "100 Continue" costs a round trip.
    t.headers = CURL_CALL(curl_slist_append)(t.headers, "Expect:");
    CURL* easy = t.easy;
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_PRIVATE, &t);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_PROTOCOLS_STR, "https,file");
    // `Redirect` follows instead, so that scheme, cookies, method and remaining time are decided
    // anew for each leg.
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_FOLLOWLOCATION, 0L);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.setup.caFile.empty())
      CURL_CALL(curl_easy_setopt)(easy, CURLOPT_CAINFO, t.setup.caFile.c_str());
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_NOSIGNAL, 1L);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_ERRORBUFFER, t.errorText);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_HTTPHEADER, t.headers);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_WRITEDATA, &t);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_HEADERDATA, &t);
    // libcurl does not call the progress function unless this is 0, and aborts in mid-transfer
    // depend on that function.
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_NOPROGRESS, 0L);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_XFERINFOFUNCTION, &NoteProgress);
    CURL_CALL(curl_easy_setopt)(easy, CURLOPT_XFERINFODATA, &t);
    if (t.setup.decode) {
      CURL_CALL(curl_easy_setopt)(easy, CURLOPT_ACCEPT_ENCODING, t.setup.acceptEncoding.c_str());
    }
    Configure(t);
    Add(std::move(transfer));
  }

  /// What changes from one leg of a redirect to the next.
  void Configure(Transfer& t) {
    t.errorText[0] = 0;
    CURL_CALL(curl_easy_setopt)(t.easy, CURLOPT_URL, t.url.c_str());
    if (t.method == "POST") {
      // The explicit size lets the body hold zero bytes. libcurl keeps the pointer without
      // copying, so `setup.body` must stay unchanged until the transfer ends.
      CURL_CALL(curl_easy_setopt)(t.easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                  curl_off_t(t.setup.body.size()));
      CURL_CALL(curl_easy_setopt)(t.easy, CURLOPT_POSTFIELDS, t.setup.body.c_str());
    } else {
      CURL_CALL(curl_easy_setopt)(t.easy, CURLOPT_HTTPGET, 1L);
    }
    // A null text removes the cookies that an earlier leg set on this handle.
    CURL_CALL(curl_easy_setopt)(
        t.easy, CURLOPT_COOKIE,
        t.sendCookies && !t.setup.cookies.empty() ? t.setup.cookies.c_str() : nullptr);
    if (t.setup.timeout > 0) {
      const auto spent = std::chrono::duration<double>(Clock::now() - t.started).count();
      // The limit covers the whole exchange: with a timeout of 30 and 12.5 seconds spent, this leg
      // gets 17500 ms. The floor of 1 ms matters because libcurl reads 0 as no limit.
      const double left = std::max(t.setup.timeout - spent, 0.001);
      CURL_CALL(curl_easy_setopt)(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left * 1000 + 0.5));
    }
  }

  void Add(std::unique_ptr<Transfer> transfer) {
    if (CURL_CALL(curl_multi_add_handle)(multi_, transfer->easy) != CURLM_OK) {
      return Fail(std::move(transfer), "cannot start a transfer");
    }
    active_.push_back(std::move(transfer));
  }

  // Moves the transfer out of the active list and detaches its handle from the multi handle, so
  // that it can be freed, or configured again and added for the next leg.
  std::unique_ptr<Transfer> Take(CURL* easy) {
    for (auto it = active_.begin(); it != active_.end(); ++it) {
      if ((*it)->easy == easy) {
        std::unique_ptr<Transfer> transfer = std::move(*it);
        active_.erase(it);
        CURL_CALL(curl_multi_remove_handle)(multi_, easy);
        return transfer;
      }
    }
    return nullptr;
  }

  void Ended(CURL* easy, CURLcode code) {
    std::unique_ptr<Transfer> transfer = Take(easy);
    if (!transfer) return;
    Transfer& t = *transfer;
    long connections = 0;
    CURL_CALL(curl_easy_getinfo)(easy, CURLINFO_NUM_CONNECTS, &connections);
    t.outcome.newConnections += static_cast<int>(connections);
    long status = 0;
    CURL_CALL(curl_easy_getinfo)(easy, CURLINFO_RESPONSE_CODE, &status);
    t.outcome.status = static_cast<int>(status);
    t.outcome.finalUrl = t.url;
    if (code != CURLE_OK) {
      if (!t.writeFailure.empty()) return Fail(std::move(transfer), t.writeFailure);
      t.outcome.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      const std::string detail = t.errorText[0] ? t.errorText : CURL_CALL(curl_easy_strerror)(code);
      return Fail(std::move(transfer),
                  t.outcome.timedOut ? "Request timeout (" + detail + ")" : detail);
    }
    // libcurl reports no HTTP status for a file, so one is supplied here; `IsSuccess` needs a 2xx.
    if (Strings::ToLowerAscii(t.url).starts_with("file:")) {
      t.outcome.status = 200;
      t.outcome.reason = "OK";
      return Succeed(std::move(transfer));
    }
    if (IsFollowed(status)) {
      char* location = nullptr;
      CURL_CALL(curl_easy_getinfo)(easy, CURLINFO_REDIRECT_URL, &location);
      if (location) return Redirect(std::move(transfer), location, status);
    }
    if (status < 200 || status >= 300) {
      std::string error = fmt::format("HTTP {}", status);
      if (!t.outcome.reason.empty()) error += " " + t.outcome.reason;
      // The body stays, so the caller can read what the server said about the error. A body that
      // went to a part file is deleted with the transfer.
      return Fail(std::move(transfer), error, false);
    }
    Succeed(std::move(transfer));
  }

  void Redirect(std::unique_ptr<Transfer> transfer, const std::string& location, long status) {
    Transfer& t = *transfer;
    if (++t.redirects > kMaxRedirects) {
      return Fail(std::move(transfer), "too many redirects from " + t.setup.url);
    }
    std::string scheme;
    // The whole origin is compared below, so another port on the same host also ends the cookies.
    // A chain that comes back does not regain them, as nothing sets the flag again.
    const std::string origin = OriginOf(location, &scheme);
    if (scheme != "https") {
      return Fail(std::move(transfer), "a redirect that leaves https was refused: " + location);
    }
    // Cookies belong to the host they were given for, and stay behind once it is left.
    if (origin != t.firstOrigin) t.sendCookies = false;
    // 303 turns any method into GET, 301 and 302 only a POST, while 307 and 308 repeat the method
    // with its body.
    if (status == 303 || ((status == 301 || status == 302) && t.method == "POST")) t.method = "GET";
    t.url = location;
    t.outcome = {.newConnections = t.outcome.newConnections};
    Configure(t);
    Add(std::move(transfer));
  }

  void Succeed(std::unique_ptr<Transfer> transfer) {
    Transfer& t = *transfer;
    if (!t.partFile.empty()) {
      bool written = false;
      try {
        if (!t.file) OpenPart(t);  // an empty body
        // The bytes are flushed to disk before the rename, so that the target is replaced only
        // once its new content is stored.
        written = std::fflush(t.file) == 0 && fsync(fileno(t.file)) == 0;
        if (written) Files::CheckWrite("rename", t.partFile);
      } catch (const FileError&) {
        written = false;
      }
      if (t.file) std::fclose(t.file);
      t.file = nullptr;
      std::error_code failure;
      if (written) std::filesystem::rename(t.partFile, t.setup.downloadFile, failure);
      if (!written || failure) {
        return Fail(std::move(transfer), "cannot write " + t.setup.downloadFile);
      }
      t.partFile.clear();
    }
    Post(std::move(transfer));
  }

  void Fail(std::unique_ptr<Transfer> transfer, const std::string& error, bool dropBody = true) {
    transfer->outcome.error = error;
    // Some failures come before `Ended` has set the address, such as a refused scheme, so it is
    // filled in here.
    if (transfer->outcome.finalUrl.empty()) transfer->outcome.finalUrl = transfer->url;
    if (dropBody) transfer->outcome.body.clear();
    Post(std::move(transfer));
  }

  static void Post(std::unique_ptr<Transfer> transfer) {
    auto outcome = std::make_shared<WebRequest::Outcome>(std::move(transfer->outcome));
    Ref<WebRequest> request = std::move(transfer->request);
    // The transfer goes first, and a failed download's part file with it, so that whoever hears
    // of the end finds nothing of the transfer left behind.
    transfer.reset();
    MainThread::Post([request = std::move(request), outcome] { request->Finish(*outcome); });
  }

  // An aborted request still ends, so that whoever waits for it sees it done; its completion does
  // not run.
  void DropAborted() {
    for (auto it = active_.begin(); it != active_.end();) {
      if ((*it)->request->IsAborted()) {
        CURL_CALL(curl_multi_remove_handle)(multi_, (*it)->easy);
        std::unique_ptr<Transfer> transfer = std::move(*it);
        it = active_.erase(it);
        Fail(std::move(transfer), "Request aborted");
      } else {
        ++it;
      }
    }
  }

  // Replaced only under `mutex_`, under which others wake the thread through it.
  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable closed_;
  std::uint64_t closingsAsked_ = 0;
  std::uint64_t closingsDone_ = 0;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  bool stopping_ = false;
  // The network thread's own.
  std::vector<std::unique_ptr<Transfer>> active_;
};

// Built on first use, so whichever of the three functions below is called first starts the thread.
Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

void Submit(Ref<WebRequest> request, WebRequest::Setup setup) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->setup = std::move(setup);
  TheWorker().Submit(std::move(transfer));
}

void Wake() { TheWorker().Wake(); }

bool CloseIdleConnections(double seconds) { return TheWorker().CloseIdle(seconds); }

}  // namespace Engine::NetworkThread
