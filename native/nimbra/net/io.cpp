/*
 * Drives one shared Asio context from a bridge poller, registered by the first Io() call, and
 * splits addresses into host and port.
 */
#include "nimbra/net/io.h"

#include "nimbra/bridge/bridge.h"

namespace Net {

asio::io_context& Io() {
  static asio::io_context& io = []() -> asio::io_context& {
    auto* context = new asio::io_context(1);
    Bridge::AddPoller([context] {
      const std::lock_guard lock(Lock());
      // A context that ran out of work stops, and polling a stopped one does nothing.
      context->restart();
      context->poll();
    });
    return *context;
  }();
  return io;
}

std::mutex& Lock() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}

bool SplitAddress(const std::string& address, std::string& host, std::string& port) {
  std::string rest = address;
  for (const char* scheme : {"tcp://", "udp://"}) {
    if (rest.starts_with(scheme)) rest = rest.substr(std::string(scheme).size());
  }
  const size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return false;
  host = rest.substr(0, colon);
  port = rest.substr(colon + 1);
  // Five digits at most keep std::stoi in range, so "65536" reaches the check below and is refused
  // there; host and port are already overwritten by then.
  if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return false;
  return std::stoi(port) > 0 && std::stoi(port) < 65536;
}

}  // namespace Net
