#pragma once

#include <httplib.h>

#include "exchange.h"
#include "server_state.h"

/// The account service and the reporting service of the development server. Sign-in issues an
/// open id and a token that expires; the account check, friends, shares and sign-out refuse a
/// token that is wrong or expired. Tokens live as long as the server runs.
namespace Endpoints {

/// {"openid", "token", "token_expire_time", "first", "user_name"} for a body with a "channel".
void PelkLogin(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// Forgets the body's token.
void PelkLogout(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// The game's account check: the cookies "openid" and "token" give {"ecode": 0, "uin"}, anything
/// else {"ecode": -1, "uin": "0"}.
void PelkCheckLogin(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// {"retCode", "lists"} for a body with a valid "openid" and "token".
void PelkFriends(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// {"retCode"} for a share, a message or a friend request of a signed-in player.
void PelkShare(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// {"notice_list"}: the notices of the game.
void PelkNotices(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// {"retCode": 0} for an event report, and the reporting service's reports, logins and uploads.
void Reported(ServerState& state, const Exchange& exchange, httplib::Response& response);
/// Control host: every token issued so far expires now.
void PelkExpireTokens(ServerState& state, const Exchange& exchange, httplib::Response& response);

}  // namespace Endpoints
