#pragma once

#include <cstdint>
#include <memory>
#include <string>

/// The game's connection servers on loopback, beside the HTTPS hosts: an echo server that takes
/// TCP messages (plain, routed, pings, gateway messages) and UDP datagrams on one port number,
/// and a lock-step relay on a second port. Both speak the framing of native/nimbra/wire/wire.h.
/// They run on a thread of their own from `Start` to `Stop` (or the end of the object).
class SocketServer {
 public:
  SocketServer();
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  /// Listens on the ports of `portsFile` when they are free, so that a server started again in
  /// the same folder answers where the last one did, or on free ones; writes them there. Throws.
  void Start(const std::string& portsFile);
  void Stop();

  int EchoPort() const;
  int RelayPort() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
