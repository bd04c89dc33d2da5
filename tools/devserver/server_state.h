#pragma once

#include <string>

#include "faults.h"
#include "request_log.h"

/// What the endpoints share: set before the server starts, with members that are safe to use from
/// its worker threads. Owned by the server.
struct ServerState {
  std::string staticFolder;  // absolute; the files of the image, web and avatar hosts
  Faults faults;
  RequestLog requests;
};
