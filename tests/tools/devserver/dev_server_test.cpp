#include "support/dev_server.h"

#include <gmock/gmock.h>

#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

const Deployment::Setting<std::string> kImageHost("hosts.image");
const Deployment::Setting<std::vector<std::string>> kAvatarHosts("hosts.avatars");
const Deployment::Setting<std::string> kCaFile("tls.caFile");
const Deployment::Setting<std::string> kAppId("game.appId");
const Deployment::Setting<std::int32_t> kGameId("cloud.gameId");
const Deployment::Setting<std::string> kGameKey("cloud.gameKey");

const char* const kLabels[] = {"image",   "cgi",     "web",     "test",   "avatar1",
                               "avatar2", "avatar3", "avatar4", "control"};

std::vector<std::pair<std::string, std::string>> Members(const Json& object) {
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& [name, value] : object.items()) members.emplace_back(name, value);
  return members;
}

TEST(DevServer, WritesItsDeploymentAndAnswersOnEveryHostOverVerifiedTls) {
  const DevServer server;
  Deployment::Load(server.DeploymentFile());
  const std::string port = ":" + std::to_string(server.Port());
  EXPECT_EQ(*kImageHost, "https://image.farm.localhost" + port);
  EXPECT_THAT(*kAvatarHosts, ElementsAre("https://avatar1.farm.localhost" + port,
                                         "https://avatar2.farm.localhost" + port,
                                         "https://avatar3.farm.localhost" + port,
                                         "https://avatar4.farm.localhost" + port));
  EXPECT_TRUE(Files::IsFile(*kCaFile));
  EXPECT_EQ(*kAppId, "353");
  EXPECT_GT(*kGameId, 0);
  EXPECT_THAT(*kGameKey, testing::MatchesRegex("[0-9a-f]{32}"));
  for (const auto& [name, url] : server.Deployment()["hosts"].items()) {
    if (url.is_string()) {
      EXPECT_EQ(url, server.Url(name)) << name;
    }
  }

  for (const char* label : kLabels) {
    const DevServer::Answer answer = server.Fetch(server.Url(label) + "/health");
    EXPECT_EQ(answer.code, CURLE_OK) << label;
    EXPECT_EQ(answer.body, R"({"host":")" + std::string(label) + R"("})");
  }
  EXPECT_EQ(server.Fetch(server.Url("image") + "/health", {.trustServer = false}).code,
            CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_EQ(server.Fetch(server.Url("elsewhere") + "/health").status, 421);
  EXPECT_EQ(server.Fetch(server.Url("cgi") + "/no-such-endpoint").status, 404);
}

TEST(DevServer, KeepsItsAuthorityAndKeysAcrossStarts) {
  const TempFolder folder;
  std::string authority;
  std::string gameKey;
  {
    const DevServer first(folder);
    authority = Files::ReadText(first.CaFile());
    gameKey = first.Deployment()["cloud"]["gameKey"];
  }
  EXPECT_FALSE(Files::Exists(folder / "deployment.json"));
  const DevServer second(folder);
  EXPECT_EQ(Files::ReadText(second.CaFile()), authority);
  EXPECT_EQ(second.Deployment()["cloud"]["gameKey"], gameKey);
  EXPECT_EQ(second.Fetch(second.Url("web") + "/health").status, 200);
}

TEST(DevServer, ServesStaticFilesWithByteRanges) {
  const TempFolder files;
  const DevServer server({"--static", files.Path()});
  Files::WriteAtomically(files / "dir/ten.bin", "0123456789");
  Files::WriteAtomically(files / "orvale/7/7/100", "portrait");

  struct Case {
    const char* range;
    long status;
    const char* body;
    const char* contentRange;
  };
  const Case cases[] = {
      {nullptr, 200, "0123456789", nullptr},     {"bytes=2-4", 206, "234", "bytes 2-4/10"},
      {"bytes=7-", 206, "789", "bytes 7-9/10"},  {"bytes=-3", 206, "789", "bytes 7-9/10"},
      {"bytes=8-20", 206, "89", "bytes 8-9/10"}, {"bytes=10-", 416, "", "bytes */10"},
      {"bytes=-0", 416, "", "bytes */10"},       {"bytes=0-1,4-5", 200, "0123456789", nullptr},
  };
  for (const Case& c : cases) {
    DevServer::Request request;
    if (c.range) request.headers.push_back(std::string("Range: ") + c.range);
    const DevServer::Answer answer = server.Fetch(server.Url("image") + "/dir/ten.bin", request);
    EXPECT_EQ(answer.status, c.status) << c.range;
    EXPECT_EQ(answer.body, c.body) << c.range;
    EXPECT_EQ(answer.headers.contains("content-range") ? answer.headers.at("content-range") : "",
              c.contentRange ? c.contentRange : "")
        << c.range;
  }

  EXPECT_EQ(server.Fetch(server.Url("web") + "/dir/ten.bin").body, "0123456789");
  EXPECT_EQ(server.Fetch(server.Url("avatar4") + "/orvale/7/7/100").body, "portrait");
  EXPECT_EQ(server.Fetch(server.Url("image") + "/dir/missing.bin").status, 404);
  EXPECT_EQ(server.Fetch(server.Url("image") + "/dir").status, 404);
  EXPECT_EQ(server.Fetch(server.Url("image") + "/dir/%2e%2e/dir/ten.bin").status, 404);
  EXPECT_EQ(server.Fetch(server.Url("cgi") + "/dir/ten.bin").status, 404);
}

// The start-up configuration names a picture that the image host serves: a PNG drawn by the
// server, unless the static folder holds one of that name.
TEST(DevServer, ServesTheStartScreenPictureThatItsConfigurationNames) {
  const TempFolder files;
  const DevServer server({"--static", files.Path()});
  const DevServer::Answer config = server.Fetch(
      server.Url("image") + "/brightacre/motra/Assets/Config/Mobile/Release/StartUpConfig.json");
  ASSERT_EQ(config.status, 200);
  const std::string url = ParseJson(config.body)["LoginLoadingPictureUrl"];
  EXPECT_EQ(url, server.Url("image") + "/brightacre/data/loginbg.png");
  const DevServer::Answer picture = server.Fetch(url);
  ASSERT_EQ(picture.status, 200);
  EXPECT_EQ(picture.headers.at("content-type"), "image/png");
  ASSERT_GT(picture.body.size(), 24u);
  EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The header's width and height, big-endian, after the chunk's length and type.
  const auto number = [&](size_t at) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<std::uint8_t>(picture.body[at + i]);
    return value;
  };
  EXPECT_EQ(number(16), 640u);
  EXPECT_EQ(number(20), 360u);

  Files::WriteAtomically(files / "brightacre/data/loginbg.png", "a test's own");
  EXPECT_EQ(server.Fetch(url).body, "a test's own");
}

TEST(DevServer, InjectsEachFaultForTheRequestsItNames) {
  const DevServer server;
  Files::WriteAtomically(server.StaticFolder() + "/a.bin", "abcdefgh");
  const std::string url = server.Url("image") + "/a.bin";
  const auto fault = [&](const char* mode) {
    server.AddFault({{"host", "image"}, {"path", "/a.bin"}, {"mode", mode}});
  };

  fault("truncate");
  DevServer::Answer answer = server.Fetch(url);
  EXPECT_EQ(answer.code, CURLE_PARTIAL_FILE);
  EXPECT_EQ(answer.body, "abcd");

  fault("corrupt");
  answer = server.Fetch(url);
  EXPECT_EQ(answer.status, 200);
  ASSERT_EQ(answer.body.size(), 8u);
  EXPECT_EQ(answer.body[0], static_cast<char>(~'a'));

  fault("fail");
  EXPECT_EQ(server.Fetch(url).status, 500);

  fault("drop");
  answer = server.Fetch(url);
  EXPECT_NE(answer.code, CURLE_OK);
  EXPECT_EQ(answer.status, 0);

  server.AddFault({{"host", "*"}, {"mode", "answer"}, {"body", R"({"ecode":-10004})"}});
  EXPECT_EQ(server.Fetch(server.Url("cgi") + "/echo", {.method = "POST", .body = ""}).body,
            R"({"ecode":-10004})");

  // Each fault above hit one request; others on other hosts and paths were never hit.
  server.AddFault({{"host", "web"}, {"mode", "fail"}, {"count", 0}});
  EXPECT_EQ(server.Fetch(url).body, "abcdefgh");
  EXPECT_EQ(server.Fetch(server.Url("web") + "/a.bin").status, 500);
  EXPECT_EQ(server.Fetch(server.Url("web") + "/a.bin").status, 500);
  server.ClearFaults();
  EXPECT_EQ(server.Fetch(server.Url("web") + "/a.bin").status, 200);

  EXPECT_THROW(server.AddFault({{"mode", "explode"}}), InvalidOperationError);
  EXPECT_THROW(server.AddFault({{"mode", "fail"}, {"host", "control"}}), InvalidOperationError);
  EXPECT_THROW(server.AddFault({{"mode", "stall"}, {"count", -1}}), InvalidOperationError);
}

TEST(DevServer, StallsUntilTheFaultsAreCleared) {
  const DevServer server;
  server.AddFault({{"host", "cgi"}, {"path", "/health"}, {"mode", "stall"}, {"count", 0}});
  EXPECT_EQ(
      server.Fetch(server.Url("cgi") + "/health", {.timeout = std::chrono::milliseconds(200)}).code,
      CURLE_OPERATION_TIMEDOUT);

  DevServer::Answer held;
  std::thread waiting([&] { held = server.Fetch(server.Url("cgi") + "/health"); });
  // The stalled request is recorded before it is held.
  while (server.Requests().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  server.ClearFaults();
  waiting.join();
  EXPECT_EQ(held.code, CURLE_OK);
  EXPECT_EQ(held.body, R"({"host":"cgi"})");
}

TEST(DevServer, RecordsWhatTheClientSentInItsOrder) {
  const DevServer server;
  const DevServer::Answer echo =
      server.Fetch(server.Url("test") + "/echo?act=2010029&b=2",
                   {.method = "POST",
                    .body = "farmTime=17&platform=14&appid=353&version=1.2.0&nick=a%20b+c",
                    .headers = {"Content-Type: application/x-www-form-urlencoded",
                                "Cookie: openid=o1; token=t=1"}});
  ASSERT_EQ(echo.status, 200);
  const Json answer = ParseJson(echo.body);
  EXPECT_EQ(answer["host"], "test");
  EXPECT_THAT(Members(answer["form"]),
              ElementsAre(Pair("farmTime", "17"), Pair("platform", "14"), Pair("appid", "353"),
                          Pair("version", "1.2.0"), Pair("nick", "a b c")));

  const Json requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const Json& record = requests[0];
  EXPECT_EQ(record["host"], "test");
  EXPECT_EQ(record["method"], "POST");
  EXPECT_EQ(record["path"], "/echo");
  EXPECT_THAT(Members(record["query"]), ElementsAre(Pair("act", "2010029"), Pair("b", "2")));
  EXPECT_EQ(record["form"], answer["form"]);
  EXPECT_THAT(Members(record["cookies"]), ElementsAre(Pair("openid", "o1"), Pair("token", "t=1")));

  server.ClearRequests();
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
