/*
 * Fills the router's table, in which a set of hosts, a method and a path pattern lead to one
 * handler. Nothing is answered here: the handlers are only stored, and the one that fits a request
 * is called later with the shared server state. One handler may stand on several lines, for other
 * hosts, methods or paths.
 */
#include "account_endpoints.h"
#include "cloud_endpoints.h"
#include "endpoints.h"
#include "entry_endpoints.h"
#include "http_endpoints.h"
#include "player_endpoints.h"
#include "router.h"
#include "startup_endpoints.h"

// Every endpoint is one line here. Earlier lines win, so a specific path comes before a "/*".
// Endpoints of the game's server go on `kGameServer`, which includes the test host.
void AddRoutes(Router& router) {
  using namespace Endpoints;
  router.Route(GameHosts(), "GET", "/health", Health);
  router.Route(Host::Control, "GET", "/health", Health);

  router.Route(kGameServer, "POST", "/echo", Echo);
  router.Route(kGameServer, "POST", "/net/peer", Peer);
  router.Route(GameHosts(), "GET", "/redirect", Redirect);
  router.Route(GameHosts(), "POST", "/redirect", Redirect);

  router.Route(kGameServer, "GET", "/cloud/queue/join", CloudEndpoints::JoinQueue);
  router.Route(kGameServer, "GET", "/cloud/queue/status", CloudEndpoints::QueueStatus);
  router.Route(kGameServer, "GET", "/cloud/queue/exit", CloudEndpoints::ExitQueue);
  router.Route(kGameServer, "GET", "/cloud/directory", CloudEndpoints::Directory);
  router.Route(kGameServer, "GET", "/cloud/config", CloudEndpoints::RemoteConfig);

  router.Route(Host::Control, "POST", "/faults", AddFault);
  router.Route(Host::Control, "GET", "/faults", ListFaults);
  router.Route(Host::Control, "DELETE", "/faults", ClearFaults);
  router.Route(Host::Control, "GET", "/requests", ListRequests);
  router.Route(Host::Control, "DELETE", "/requests", ClearRequests);

  router.Route(Host::Web, "POST", "/pelk/login", PelkLogin);
  router.Route(Host::Web, "POST", "/pelk/logout", PelkLogout);
  router.Route(kGameServer, "POST", "/cgi-bin/cgi_ios_checklogin", PelkCheckLogin);
  router.Route(Host::Web, "POST", "/pelk/friends", PelkFriends);
  router.Route(Host::Web, "POST", "/pelk/share", PelkShare);
  router.Route(Host::Web, "POST", "/pelk/notices", PelkNotices);
  router.Route(Host::Web, "POST", "/pelk/report", Reported);
  router.Route(kGameServer, "POST", "/rqm/*", Reported);
  router.Route(Host::Control, "POST", "/pelk/expire", PelkExpireTokens);

  // The query is part of the match: a POST to this path with another `act`, or with none, fits no
  // line of the table.
  router.Route(kGameServer, "POST", "/cgi-bin/query?act=2010029", NickNames);
  router.Route(kAvatarHosts, "GET", "/orvale/*", Portrait);
  router.Route(Host::Image, "GET", "/brightacre/motra/Assets/Config/Mobile/*",
               StartupEndpoints::StartUpConfig);
  // Has a line of its own because its handler still has a picture to send when the static folder
  // holds none, where StaticFile would answer 404.
  router.Route(Host::Image, "GET", "/brightacre/data/loginbg.png",
               StartupEndpoints::LoginLoadingPicture);
  // An entry holds one method, so GET and POST take a line each. The handler checks `act` itself
  // and answers 400 for a wrong one.
  router.Route(kGameServer, "GET", "/cgi-bin/cgi_multipkg", StartupEndpoints::VersionQuery);
  router.Route(kGameServer, "POST", "/cgi-bin/cgi_multipkg", StartupEndpoints::VersionQuery);

  router.Route(Host::Image, "GET", "/brightacre/motra/Assets/Config/WebGL/*",
               EntryEndpoints::ConfigIndexOrFile);
  router.Route(Host::Image, "GET", "/brightacre/motra/Assets/Config/StandaloneWindows/*",
               EntryEndpoints::ConfigIndexOrFile);

  // These take whatever GET the lines above left over, so a new GET line for the same hosts has to
  // go above them.
  router.Route(kFileHosts, "GET", "/*", StaticFile);
  router.Route(kAvatarHosts, "GET", "/*", StaticFile);
}
