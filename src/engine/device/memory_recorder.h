#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "reflect/annotations.h"
#include "reflect/object.h"

/// Reads one of the process's memory counters by name, in bytes. The engine gives "Total Used
/// Memory" (heap in use) and "Total Reserved Memory" (resident memory); "GC Reserved Memory" and
/// others come from whoever provides them (the script host gives its heap). Counters are read
/// when asked, from any thread.
namespace Engine {

class MemoryRecorder : public Object {
 public:
  /// A recorder of the named counter; `category` is kept for the caller's own use.
  static Ref<MemoryRecorder> StartNew(const std::string& category, const std::string& counter);

  const std::string& Category() const { return category_; }
  const std::string& Counter() const { return counter_; }
  /// True when somebody provides the counter.
  bool Valid() const;
  /// The counter's present value; 0 when nobody provides it.
  std::int64_t LastValue() const;

  /// Makes `read` the source of a counter, replacing an earlier one; an empty one removes it.
  /// A source that must run on the main thread (the script host's heap) says so: a read from
  /// another thread then gives the value that the main thread read last.
  ///
  ///     MemoryRecorder::Provide("GC Reserved Memory", [env] { return HeapOf(*env); }, true);
  HOST_ONLY static void Provide(const std::string& counter, std::function<std::int64_t()> read,
                                bool mainThreadOnly = false);

 private:
  std::string category_;
  std::string counter_;
};

}  // namespace Engine
