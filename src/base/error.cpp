#include "base/error.h"

#include <execinfo.h>
#include <fmt/core.h>

#include <mutex>
#include <unordered_map>

#define BOOST_STACKTRACE_LINK
#include <boost/stacktrace/frame.hpp>

namespace {

constexpr size_t kLongestFrameName = 160;

// Reading the debug information is slow, and a failing frame step asks again every frame.
std::string DescribeFrame(void* returnAddress) {
  static std::mutex mutex;
  static auto& known = *new std::unordered_map<void*, std::string>;
  const std::lock_guard lock(mutex);
  auto [entry, isNew] = known.try_emplace(returnAddress);
  if (isNew) {
    const boost::stacktrace::frame frame(static_cast<char*>(returnAddress) - 1);
    const std::string name = frame.name().substr(0, kLongestFrameName);
    const std::string file = frame.source_file();
    entry->second = "  at " + (name.empty() ? "?" : name);
    if (!file.empty()) {
      entry->second +=
          fmt::format(" ({}:{})", file.substr(file.rfind('/') + 1), frame.source_line());
    }
  }
  return entry->second;
}

}  // namespace

Error::Error(const std::string& message)
    : std::runtime_error(message),
      depth_(backtrace(frames_.data(), static_cast<int>(frames_.size()))) {}

std::string Error::StackTrace() const {
  std::string trace;
  for (int i = 1; i < depth_; ++i) {
    if (!trace.empty()) trace += '\n';
    trace += DescribeFrame(frames_[i]);
  }
  return trace;
}

std::string StackTraceOf(const std::exception& failure) {
  const auto* error = dynamic_cast<const Error*>(&failure);
  return error ? error->StackTrace() : std::string();
}
