#pragma once

#include <httplib.h>

#include "exchange.h"
#include "server_state.h"

/// What the client's HTTP driver is measured against.
namespace Endpoints {

/// {"ecode": 0, "peer": "address:port"}: the client's end of the connection that carried the
/// request, so that a client can count the connections its requests took.
void Peer(ServerState& state, const Exchange& exchange, httplib::Response& response);

}  // namespace Endpoints
