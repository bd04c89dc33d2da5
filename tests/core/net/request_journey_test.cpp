/*
 * Drives the farm-drive program as a child process against a local DevServer and checks, for two
 * build kinds, which requests arrived and what they carried. The static files and the scripted
 * faults are put in place once, before the first run. RunJourney then hands the addresses over
 * through environment variables, and the checks read the server's request log. Both runs share
 * that log, so it has to be emptied before each of them.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <string>

#include "base/files.h"
#include "base/json.h"
#include "engine/render/texture.h"
#include "support/dev_server.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// The journey in a farm-drive of its own, on the road of `buildKind`. The leak check stays off:
// the TLS library keeps its process-wide state to the end.
DriveRun RunJourney(const DevServer& server, const std::string& buildKind) {
  // Single quotes keep the shell from interpreting the addresses and paths. The closing 2>&1 folds
  // the error stream into the output, which the status check prints on failure.
  const std::string command = "LSAN_OPTIONS=detect_leaks=0 FARM_JOURNEY_CGI='" + server.Url("cgi") +
                              "' FARM_JOURNEY_IMAGE='" + server.Url("image") + "' " +
                              Files::InstallFolder() + "/bin/farm-drive --build-kind " + buildKind +
                              " --deployment '" + server.DeploymentFile() + "' '" +
                              FARM_HTTP_JOURNEY + "' 2>&1";
  return RunCommand(command);
}

// The one request that reached the host of that label for `path`.
Json RequestFor(const DevServer& server, const std::string& host, const std::string& path) {
  Json found;
  // The walk goes on after a match, so a duplicate fails the test. With no match the result stays
  // null.
  for (const Json& request : server.Requests()) {
    if (request["host"] == host && request["path"] == path) {
      EXPECT_TRUE(found.is_null()) << "a second request for " << path;
      found = request;
    }
  }
  return found;
}

// The names come in the order of iteration. The form check relies on it: seed stands before
// farmTime, which sorting would reverse.
std::vector<std::string> Names(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

TEST(RequestJourney, AScriptReachesTheServerOverTheRoadOfEachBuildKind) {
  DevServer server;
  TempFolder scratch;
  Engine::Texture::FromPixels(4, 4, Bytes(4 * 4 * 4, 0xc0))->SavePng(scratch / "journey.png");
  Files::WriteAtomically(server.StaticFolder() + "/pics/journey.png",
                         Files::ReadText(scratch / "journey.png"));
  Files::WriteAtomically(server.StaticFolder() + "/config/journey.json",
                         R"({"LoginLoadingPictureUrl": ""})");
  const auto answer = [&](const std::string& path, const std::string& body,
                          const std::string& type) {
    server.AddFault({{"host", "cgi"},
                     {"path", path},
                     {"mode", "answer"},
                     {"body", body},
                     {"contentType", type},
                     {"count", 0}});
  };
  answer("/expired", R"({"ecode": -10004, "msg": "sign in again"})", "application/json");
  answer("/portal", "<html>the hotel's sign-in page</html>", "text/html");
  server.AddFault({{"host", "cgi"}, {"path", "/broken"}, {"mode", "fail"}, {"count", 0}});
  server.AddFault({{"host", "cgi"}, {"path", "/slow"}, {"mode", "stall"}, {"count", 0}});

  for (const std::string kind : {"release", "debug"}) {
    server.ClearRequests();
    const DriveRun run = RunJourney(server, kind);
    EXPECT_EQ(run.status, 0) << kind << ":\n" << run.output;
    const Json echo = RequestFor(server, "cgi", "/echo");
    EXPECT_EQ(Names(echo["form"]),
              (std::vector<std::string>{"seed", "farmTime", "platform", "appid", "version"}))
        << kind;
    const std::vector<std::string> cookies = Names(echo["cookies"]);
    // Debug sends platform and uin besides the two release cookies. Its order is left open, while
    // release must give openid before token.
    if (kind == "debug") {
      EXPECT_THAT(cookies, testing::UnorderedElementsAre("openid", "platform", "token", "uin"));
    } else {
      EXPECT_THAT(cookies, testing::ElementsAre("openid", "token"));
    }
    EXPECT_EQ(RequestFor(server, "image", "/pics/journey.png")["method"], "GET") << kind;
    EXPECT_EQ(RequestFor(server, "test", "/echo")["method"], "POST") << kind;
  }
}

}  // namespace
