#pragma once

#include <httplib.h>

#include <string>

#include "exchange.h"
#include "server_state.h"

/// The game server's nickname query and the social service's portraits. Every player id has a
/// nickname and a portrait of its own, made from the id, so tests know what to expect.
namespace Endpoints {

/// The nickname of a player id: "农场主" followed by the id.
std::string NickNameOf(const std::string& uin);

/// Form "uinlist" = ids joined by ",": {"ecode": 0, "name": [{"uin", "nick"}, ...]} in the order
/// asked; {"ecode": -1} without the field.
void NickNames(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// GET /orvale/<id>/<id>/100 on an avatar host: the static folder's file of that path when there
/// is one, else a PNG of 100 x 100 pixels in a colour made from the id; 404 when the two ids
/// differ or are no number.
void Portrait(ServerState& state, const Exchange& exchange, httplib::Response& response);

}  // namespace Endpoints
