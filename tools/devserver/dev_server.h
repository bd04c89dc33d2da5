#pragma once

#include <httplib.h>

#include <string>

#include "certificates.h"
#include "router.h"
#include "server_state.h"

/// Every remote host of the game in one HTTPS server on loopback. The hosts share one port and are
/// told apart by the Host header. The owner calls `Listen`, then `Run` on a thread of its own, and
/// `Stop` from any thread; the endpoints run on the server's worker threads.
class DevServer {
 public:
  /// `staticFolder` holds the files of the image, web and avatar hosts.
  DevServer(const TlsFiles& tls, std::string staticFolder);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  /// Takes a free port on 127.0.0.1 and listens there; gives the port. Throws `Error`.
  int Listen();

  /// Serves until `Stop`. False when the server could not serve at all.
  bool Run();

  bool IsRunning() const { return server_.is_running(); }

  /// Lets stalled requests go and ends `Run`.
  void Stop();

 private:
  void Dispatch(const httplib::Request& request, httplib::Response& response);

  httplib::SSLServer server_;
  Router router_;
  ServerState state_;
};
