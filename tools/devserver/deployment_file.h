#pragma once

#include <string>

#include "base/json_fwd.h"

/// Keys that the development server makes on its first start in a folder and keeps there, beside
/// its certificates, so that data a client stored under them stays valid across runs.
struct DevelopmentKeys {
  std::string gameKey;  // 32 lowercase hexadecimal digits

  /// Reads the file, or makes the keys and writes them there (readable by the owner only).
  static DevelopmentKeys LoadOrMake(const std::string& file);
};

/// The ports of the connection servers beside the HTTPS ones.
struct SocketPorts {
  int echo = 0;  // TCP and UDP
  int lockstep = 0;
};

/// The deployment file for a server on `port`: every host as an absolute URL, the authority's
/// certificate, and the other settings of the build. Its layout is described in
/// docs/deployment.md.
Json DeploymentOf(int port, const std::string& authorityCertificate, const std::string& folder,
                  const DevelopmentKeys& keys, const SocketPorts& sockets);
