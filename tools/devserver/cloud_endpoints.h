#pragma once

#include <httplib.h>

#include "exchange.h"
#include "server_state.h"

/// The game-cloud services that answer over HTTPS: the login queue, the server directory and the
/// remote configuration. The last two are files of the static folder, "cloud/directory.json" and
/// "cloud/config.json", with a small sample of each when the file is missing.
namespace CloudEndpoints {

/// GET ?zone=&flag=: {"ticket", "position", "total"}. Every queue starts three places from the
/// front and moves one place each 150 ms.
void JoinQueue(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// GET ?ticket=: {"position", "total", "estimate", "passed"} and, once passed, "token" and the
/// times; 404 for an unknown ticket.
void QueueStatus(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// GET ?ticket=: leaves the queue; {}.
void ExitQueue(ServerState& state, const Exchange& exchange, httplib::Response& response);
void Directory(ServerState& state, const Exchange& exchange, httplib::Response& response);
void RemoteConfig(ServerState& state, const Exchange& exchange, httplib::Response& response);

}  // namespace CloudEndpoints
