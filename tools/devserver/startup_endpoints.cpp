/*
 * Tells a client which versions it can get, and puts a release where those versions are read from.
 * PublishRelease copies the release into the static folder; DefaultConfiguration reads the
 * `filelist.json` there anew for each request, so a newly published release shows without a
 * restart. The configuration and the picture first look for a file in the static folder and
 * otherwise make their answer.
 */
#include "startup_endpoints.h"

#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "endpoints.h"
#include "login_picture.h"
#include "reply.h"

namespace StartupEndpoints {
namespace {

// The release and pre-release hosts of the deployment file, below the image host.
constexpr const char* kReleaseFolder = "/update/1353/release";
constexpr const char* kPreReleaseFolder = "/update/1353/prerelease";
constexpr const char* kClientVersion = "1.0.0.0";

std::string Offered(const Json& list, const char* fallback, bool app) {
  if (app) {
    if (list.contains("app") && list["app"].contains("version")) {
      return list["app"]["version"].get<std::string>() + ".0";
    }
    return fallback;
  }
  return list.contains("version") ? list["version"].get<std::string>() : fallback;
}

Json DefaultConfiguration(const ServerState& state, const Exchange& exchange) {
  Json list = Json::object();
  const std::string file = state.staticFolder + kReleaseFolder + "/filelist.json";
  if (Files::IsFile(file)) {
    try {
      list = ParseJson(Files::ReadText(file));
    } catch (const FormatError&) {
      // A damaged list is the updater's business; the configuration offers no new resources.
    }
  }
  const Json entry = {{"ProgramVersion", Offered(list, kClientVersion, true)},
                      {"SourceVersion", Offered(list, "0.0.0.0", false)}};
  // Taken from the request, with its port if it names one, so the address in the answer uses the
  // name the client called.
  const std::string host = exchange.request.get_header_value("Host");
  return {{"LoginLoadingPictureUrl", "https://" + host + "/brightacre/data/loginbg.png"},
          {"MobileVersion", {{"Android", Json::array({entry})}, {"iOS", Json::array({entry})}}}};
}

}  // namespace

void StartUpConfig(ServerState& state, const Exchange& exchange, httplib::Response& response) {
  const std::string file = state.staticFolder + exchange.request.path;
  // Sent as it is, without parsing, so even a malformed configuration reaches the client.
  if (Files::IsFile(file)) return Reply(response, 200, Files::ReadText(file), kJsonType);
  ReplyJson(response, 200, DefaultConfiguration(state, exchange));
}

void LoginLoadingPicture(ServerState& state, const Exchange& exchange,
                         httplib::Response& response) {
  if (Files::IsFile(state.staticFolder + exchange.request.path)) {
    return Endpoints::StaticFile(state, exchange, response);
  }
  Reply(response, 200, LoginPicture::Png(), "image/png");
}

void VersionQuery(ServerState& state, const Exchange& exchange, httplib::Response& response) {
  const std::string* act = exchange.QueryValue("act");
  if (!act || *act != "getv") return Reply(response, 400, "unknown act\n");
  ReplyJson(response, 200, DefaultConfiguration(state, exchange));
}

void PublishRelease(const std::string& staticFolder, const std::string& release) {
  // Checked before any target is touched, so a wrong path cannot cost the release already
  // published.
  if (!Files::IsFile(release + "/filelist.json")) {
    throw FileError("no release at " + release);
  }
  // Debug builds update from the pre-release host; both offer the release. One published by an
  // earlier start of a server that kept its folder gives way when the build made another.
  const std::string offered = Files::ReadText(release + "/filelist.json");
  for (const char* folder : {kReleaseFolder, kPreReleaseFolder}) {
    const std::string target = staticFolder + folder;
    if (Files::IsFile(target + "/filelist.json")) {
      // The list stands for the whole release: when its text is the same, nothing is copied.
      if (Files::ReadText(target + "/filelist.json") == offered) continue;
      // Removes the whole folder, since copying over it would leave files that the new release no
      // longer has.
      std::filesystem::remove_all(target);
    }
    std::filesystem::create_directories(target);
    std::filesystem::copy(release, target,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace StartupEndpoints
