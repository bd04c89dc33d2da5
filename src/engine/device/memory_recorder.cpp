/*
 * Maps counter names to functions that read a memory figure. A recorder holds only names and looks
 * its counter up at each request, so it may be made before the counter is provided and becomes
 * valid once it is. The category is stored but plays no part in the lookup. Heap use and resident
 * memory are there from the start.
 */
#include "engine/device/memory_recorder.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/main_thread.h"
#include "reflect/hotfix.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Engine {
namespace {

std::int64_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers keep a heap of their own, which the C library does not see.
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  // `uordblks` leaves out large blocks that the allocator maps on their own; `hblkhd` adds them.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

std::int64_t Resident() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0;
  std::int64_t resident = 0;
  if (!(statm >> size >> resident)) return 0;
  // The file counts in pages: 1000 resident pages of 4096 bytes give 4096000.
  return resident * sysconf(_SC_PAGESIZE);
}

struct Source {
  std::function<std::int64_t()> read;
  bool mainThreadOnly = false;
  // Shared, so that a value stored through a copy from `Find` reaches the entry in the map and its
  // other copies.
  std::shared_ptr<std::atomic<std::int64_t>> last = std::make_shared<std::atomic<std::int64_t>>(0);
};

struct Counters {
  std::mutex mutex;
  std::map<std::string, Source> read = {{"Total Used Memory", {&HeapInUse}},
                                        {"Total Reserved Memory", {&Resident}}};
};

Counters& TheCounters() {
  static Counters& counters = *new Counters;
  return counters;
}

// Gives a copy, which stays usable after the lock is released even if `Provide` replaces or
// removes the counter meanwhile.
std::optional<Source> Find(const std::string& counter) {
  Counters& counters = TheCounters();
  const std::lock_guard lock(counters.mutex);
  const auto found = counters.read.find(counter);
  if (found == counters.read.end()) return std::nullopt;
  return found->second;
}

}  // namespace

Ref<MemoryRecorder> MemoryRecorder::StartNew(const std::string& category,
                                             const std::string& counter) {
  Ref<MemoryRecorder> recorder = New<MemoryRecorder>();
  recorder->category_ = category;
  recorder->counter_ = counter;
  return recorder;
}

bool MemoryRecorder::Valid() const { return Find(counter_).has_value(); }

std::int64_t MemoryRecorder::LastValue() const {
  const std::optional<Source> source = Find(counter_);
  if (!source) return 0;
  // Another thread gets the value last read on the main thread, or 0 if there has been no read
  // yet, and the source is not called.
  if (source->mainThreadOnly && !MainThread::IsCurrent()) return source->last->load();
  // Read outside the lock: a source may take its time.
  const std::int64_t value = source->read();
  source->last->store(value);
  return value;
}

void MemoryRecorder::Provide(const std::string& counter, std::function<std::int64_t()> read,
                             bool mainThreadOnly) {
  Counters& counters = TheCounters();
  const std::lock_guard lock(counters.mutex);
  if (read) {
    // Replacing a counter also starts its last value again at 0.
    counters.read[counter] = Source{std::move(read), mainThreadOnly};
  } else {
    // An empty function removes the counter; its recorders then read 0 and are no longer valid.
    counters.read.erase(counter);
  }
}

}  // namespace Engine
