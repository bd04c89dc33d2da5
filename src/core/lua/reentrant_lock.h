#pragma once

#include <atomic>
#include <mutex>

#include "reflect/annotations.h"

/// The lock of every entry into the Lua state: a thread that holds it may take it again, as calls
/// from Lua into the host and back do. Any thread; owned by the environment.
///
/// Taking it again costs a load and an increment, and a first take is one uncontended lock of a
/// plain mutex, all inline: a host call of a script's callback pays little for its safety.
namespace Embla {

class HOST_ONLY ReentrantLock {
 public:
  void lock() {
    const void* self = Self();
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return;
    }
    mutex_.lock();
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }

  bool try_lock() {
    const void* self = Self();
    if (owner_.load(std::memory_order_relaxed) == self) {
      ++depth_;
      return true;
    }
    if (!mutex_.try_lock()) return false;
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
    return true;
  }

  void unlock() {
    if (--depth_ > 0) return;
    owner_.store(nullptr, std::memory_order_relaxed);
    mutex_.unlock();
  }

 private:
  // Only the owner ever stores its own mark, so no other thread can read it back as its own.
  static const void* Self() {
    static thread_local const char mark = 0;
    return &mark;
  }

  std::mutex mutex_;
  std::atomic<const void*> owner_ = nullptr;
  int depth_ = 0;
};

}  // namespace Embla
