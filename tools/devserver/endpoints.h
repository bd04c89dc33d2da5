#pragma once

#include <httplib.h>

#include "exchange.h"
#include "server_state.h"

/// The endpoints of the server, one function each; routes.cpp says where each one answers.
namespace Endpoints {

/// {"host": label}: shows that a host answers under its own name.
void Health(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// {"ecode": 0, "host", "path", "form", "cookies"}: what a form POST carried, in its order.
void Echo(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// `?to=URL&status=N`: answers N (302 unless given) with that Location.
void Redirect(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// The file of the static folder at the request's path, whole or the one byte range asked for.
void StaticFile(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// The control host: faults and the record of requests.
void AddFault(ServerState& state, const Exchange& exchange, httplib::Response& response);
void ListFaults(ServerState& state, const Exchange& exchange, httplib::Response& response);
void ClearFaults(ServerState& state, const Exchange& exchange, httplib::Response& response);
void ListRequests(ServerState& state, const Exchange& exchange, httplib::Response& response);
void ClearRequests(ServerState& state, const Exchange& exchange, httplib::Response& response);

}  // namespace Endpoints
