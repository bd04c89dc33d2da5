#pragma once

#include <httplib.h>

#include <string>

#include "exchange.h"
#include "server_state.h"

/// What the client asks before it updates: the start-up configuration of the image host and the
/// version query of the game server. Both list the versions that the release host offers: the
/// resource version of its `filelist.json` and, when the release carries an application package,
/// that package's version (else the client's own, 1.0.0.0), for Android and for iOS alike.
namespace StartupEndpoints {

/// GET /brightacre/motra/Assets/Config/Mobile/<kind>/StartUpConfig.json: the static folder's file
/// at that path when there is one, so that a test can serve any configuration; else the default.
void StartUpConfig(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// GET /brightacre/data/loginbg.png, the picture that the configuration names: the static
/// folder's file at that path when there is one, else a picture drawn here.
void LoginLoadingPicture(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// /cgi-bin/cgi_multipkg?act=getv: the default configuration as the game server's answer.
void VersionQuery(ServerState& state, const Exchange& exchange, httplib::Response& response);

/// Copies the release tree `release` to the release and pre-release hosts' places in the static
/// folder, replacing a different release left there, so that a fresh server offers an update.
void PublishRelease(const std::string& staticFolder, const std::string& release);

}  // namespace StartupEndpoints
