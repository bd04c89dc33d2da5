// The login queue: join at the queue server, follow the place as it counts down, and pass with a
// token. The server is asked over HTTPS from a thread of its own; status and the pass reach the
// newest peer of the queue type as "OnQueueStatusProc" and "OnQueueFinishedProc".

#include <atomic>
#include <chrono>

#include "base/json.h"
#include "nimbra/bridge/bridge.h"
#include "nimbra/net/background.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/wire/wire.h"

namespace {

// The peer type under which `Post` looks up the receiver of both callbacks.
constexpr const char* kPeerType = "Nimbra.QueueService";
constexpr int32_t kNetworkException = 2;
constexpr int32_t kJoin = 1, kExit = 2, kStatus = 3;
constexpr auto kPollPause = std::chrono::milliseconds(100);

// The mutex guards `initialised`, `manual` and `url`. `run` and `allowed` are atomics that are
// used without it, so the worker can notice an exit without taking the lock.
struct Queue {
  std::mutex mutex;
  bool initialised = false;
  bool manual = false;
  std::string url;
  std::atomic<uint64_t> run = 0;  // a join starts a run; an exit or a new join ends the last
  std::atomic<int> allowed = 0;   // polls that `update` let through, with manual updates
};

// Created on first use and never destroyed, so a worker that still runs while the process shuts
// down does not touch a dead object.
Queue& The() {
  static Queue& queue = *new Queue;
  return queue;
}

Background& Worker() {
  static Background& worker = *new Background;
  return worker;
}

// With no peer of the type the record is dropped; it is not kept for a peer that appears later.
void Post(const char* function, int32_t code, Wire::Bytes record) {
  if (const auto peer = Bridge::PeerOfType(kPeerType)) {
    Bridge::PostResultBuffer(*peer, function, code, std::move(record));
  }
}

// The record has no tags, so the order of the writes is its layout. The empty text still costs its
// 4-byte count, which makes 24 bytes in all.
void Status(int32_t type, int32_t code, int32_t position, int32_t total, int32_t estimate) {
  Wire::Writer record;
  record.I32(type).I32(code).Text("").I32(position).I32(total).I32(estimate);
  Post("OnQueueStatusProc", code, record.Take());
}

// Fields absent from `answer` become empty texts, so a failure can pass an empty object and still
// send a complete record.
void Finished(int32_t code, const Json& answer) {
  Wire::Writer record;
  record.I32(code).Text(code ? "the queue server cannot be reached" : "");
  record.Text(answer.value("token", "")).Text(answer.value("passTime", ""));
  record.Text(answer.value("joinTime", ""));
  Post("OnQueueFinishedProc", code, record.Take());
}

// A failed fetch, a parse error and JSON that is not an object all end as nullopt, which leaves
// `Follow` one failure to handle.
std::optional<Json> Ask(const std::string& url) {
  const std::optional<std::string> text = Net::FetchDocument(url);
  if (!text) return std::nullopt;
  try {
    Json answer = ParseJson(*text);
    if (answer.is_object()) return answer;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The worker's side of one join. `run` is the number that join was given, and the loop goes on
// only while it is still the current one.
void Follow(uint64_t run, const std::string& base, const std::string& zone,
            const std::string& flag) {
  Queue& q = The();
  const std::optional<Json> joined =
      Ask(base + "/join?zone=" + Net::Escape(zone) + "&flag=" + Net::Escape(flag));
  // An exit or a newer join may arrive during the request, and a run that is no longer current
  // must not report to the peer.
  if (q.run != run) return;
  if (!joined || !joined->contains("ticket")) return Finished(kNetworkException, Json::object());
  const std::string ticket = joined->value("ticket", "");
  Status(kJoin, 0, joined->value("position", 0), joined->value("total", 0), 0);
  while (q.run == run) {
    // Sleeping at the top also paces the `continue` below, which would otherwise spin while no
    // poll is allowed.
    std::this_thread::sleep_for(kPollPause);
    bool manual = false;
    {
      // Read anew in each round, since another initialisation may change the mode during a run.
      const std::lock_guard lock(q.mutex);
      manual = q.manual;
    }
    if (manual) {
      // Each update pays for one status request: after three updates three polls go out, then the
      // loop only waits. `continue` returns to the loop's condition, so an exit is seen without a
      // further update.
      if (q.allowed <= 0) continue;
      --q.allowed;
    }
    const std::optional<Json> status = Ask(base + "/status?ticket=" + Net::Escape(ticket));
    if (q.run != run) return;
    if (!status) return Finished(kNetworkException, Json::object());
    if (status->value("passed", false)) return Finished(0, *status);
    Status(kStatus, 0, status->value("position", 0), status->value("total", 0),
           status->value("estimate", 0));
  }
  // Left on purpose: the server forgets the ticket too.
  Ask(base + "/exit?ticket=" + Net::Escape(ticket));
}

}  // namespace

NATIVE_ENTRY bool nimbra_queue_initialize(const uint8_t* bytes, int32_t length) {
  // A negative length becomes 0 here, before the conversion to `size_t` could make it huge.
  Wire::Reader reader(bytes, length > 0 ? length : 0);
  const std::string url = reader.Text();
  // Unused fields must still be read, in order, because only their lengths tell where the manual
  // flag begins.
  reader.Text();
  reader.Text();
  reader.Text();  // the token: neither kept nor logged
  reader.I32();
  reader.I32();
  const bool manual = reader.Bool();
  // A record that ends cleanly before the flag still passes, with `manual` false; a value cut
  // short fails the reader.
  if (!reader.Ok() || !url.starts_with("https://")) return false;
  Queue& q = The();
  const std::lock_guard lock(q.mutex);
  q.url = url;
  while (q.url.ends_with('/')) q.url.pop_back();
  q.manual = manual;
  q.initialised = true;
  return true;
}

NATIVE_ENTRY bool nimbra_queue_join(const char* zoneId, const char* queueFlag) {
  Queue& q = The();
  std::string base;
  {
    const std::lock_guard lock(q.mutex);
    if (!q.initialised || !zoneId) return false;
    base = q.url;
  }
  // Taking the next number ends the previous run as well: if run 4 is being followed, this join
  // becomes 5 and the comparisons in 4 fail.
  const uint64_t run = ++q.run;
  // The task owns copies of the texts, since it may run after the caller's pointers have expired.
  Worker().Post(
      [run, base, zone = std::string(zoneId), flag = std::string(queueFlag ? queueFlag : "")] {
        Follow(run, base, zone, flag);
      });
  return true;
}

NATIVE_ENTRY bool nimbra_queue_exit() {
  Queue& q = The();
  {
    const std::lock_guard lock(q.mutex);
    if (!q.initialised) return false;
  }
  // Advancing the number is what stops the loop. The exit is reported at once, without waiting for
  // the server.
  ++q.run;
  Status(kExit, 0, 0, 0, 0);
  return true;
}

NATIVE_ENTRY void nimbra_queue_update() { ++The().allowed; }

NATIVE_ENTRY bool nimbra_queue_is_service_enabled() {
  const std::lock_guard lock(The().mutex);
  return The().initialised;
}
