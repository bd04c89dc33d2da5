#pragma once

// The one Asio context of the library. It has no thread: the per-frame pump polls it, so every
// socket handler runs on the pump's thread, under `Lock`. Entries that touch sockets take `Lock`
// too.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#include <asio.hpp>
#include <mutex>

namespace Net {

asio::io_context& Io();

/// Held by socket entries and by the pump's poll.
std::mutex& Lock();

/// "tcp://host:port", "udp://host:port" or "host:port" into its host and port; false otherwise.
bool SplitAddress(const std::string& address, std::string& host, std::string& port);

}  // namespace Net
