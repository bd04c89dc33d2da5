#include "deployment_file.h"

#include <fmt/core.h>
#include <openssl/rand.h>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "hosts.h"

namespace {

// The development game; the numbers and tables are plain settings of this server, shared with
// nothing outside it.
constexpr int kGameId = 1353;
constexpr const char* kAppId = "353";
constexpr const char* kMiniAppId = "100035301";
constexpr const char* kHourKeys = "QWERTYUIOPASDFGHJKLZXCVB";
constexpr const char* kDayKeys = "mnbvcxzlkjhgfdsapoiuytrewq12345";
constexpr const char* kMonthKeys = "6789ABCDEFGH";
constexpr int kCodeMultiplier = 131;
constexpr int kCodeMask = 0x7fffffff;

bool IsGameKey(const std::string& key) {
  return key.size() == 32 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string RandomHex(int bytes) {
  std::string random(bytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), bytes) != 1) {
    throw Error("cannot make a random key");
  }
  std::string hex;
  for (const unsigned char byte : random) hex += fmt::format("{:02x}", byte);
  return hex;
}

}  // namespace

DevelopmentKeys DevelopmentKeys::LoadOrMake(const std::string& file) {
  if (Files::IsFile(file)) {
    const Json stored = ParseJson(Files::ReadText(file));
    const auto gameKey = stored.find("gameKey");
    if (gameKey == stored.end() || !gameKey->is_string() || !IsGameKey(*gameKey)) {
      throw FormatError(fmt::format("{}: \"gameKey\" is missing or malformed", file));
    }
    return {gameKey->get<std::string>()};
  }
  DevelopmentKeys keys{RandomHex(16)};
  Files::WriteAtomically(file, WriteJson({{"gameKey", keys.gameKey}}) + "\n",
                         Files::Access::OwnerOnly);
  return keys;
}

Json DeploymentOf(int port, const std::string& authorityCertificate, const std::string& folder,
                  const DevelopmentKeys& keys, const SocketPorts& sockets) {
  const auto url = [port](Host host) { return UrlOf(host, port); };
  const std::string web = url(Host::Web);
  const std::string image = url(Host::Image);
  Json avatars = Json::array();
  for (const Host host : kAvatarHosts) avatars.push_back(url(host));

  return {
      {"server", {{"port", port}, {"control", url(Host::Control)}, {"folder", folder}}},
      {"tls", {{"caFile", authorityCertificate}}},
      {"hosts",
       {{"image", image},
        {"cgi", url(Host::Cgi)},
        {"web", web},
        {"test", url(Host::Test)},
        {"avatars", std::move(avatars)}}},
      {"game", {{"appId", kAppId}}},
      {"cloud", {{"gameId", kGameId}, {"gameKey", keys.gameKey}}},
      {"update",
       {{"releaseHost", fmt::format("{}/update/{}/release", image, kGameId)},
        {"preReleaseHost", fmt::format("{}/update/{}/prerelease", image, kGameId)}}},
      {"pages",
       {{"protocol", web + "/pages/protocol.html"},
        {"policy", web + "/pages/policy.html"},
        {"childPolicy", web + "/pages/child-policy.html"},
        {"thirdShare", web + "/pages/third-share.html"},
        // The store page is a plain address on every build; nothing serves it here.
        {"appStore", fmt::format("http://web.{}:{}/pages/app-store.html", kDomain, port)}}},
      {"share", {{"miniAppId", kMiniAppId}, {"miniWebpageUrl", web + "/pages/mini.html"}}},
      {"sockets",
       {{"echo", fmt::format("tcp://127.0.0.1:{}", sockets.echo)},
        {"udp", fmt::format("udp://127.0.0.1:{}", sockets.echo)},
        {"gateway", fmt::format("tcp://127.0.0.1:{}", sockets.echo)},
        {"lockstep", fmt::format("tcp://127.0.0.1:{}", sockets.lockstep)}}},
      {"cloudServices",
       {{"queue", url(Host::Cgi) + "/cloud/queue"},
        {"directory", url(Host::Cgi) + "/cloud/directory"},
        {"remoteConfig", url(Host::Cgi) + "/cloud/config"}}},
      {"requestCode",
       {{"hourKeys", kHourKeys},
        {"dayKeys", kDayKeys},
        {"monthKeys", kMonthKeys},
        {"multiplier", kCodeMultiplier},
        {"mask", kCodeMask}}},
  };
}
