#pragma once

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "support/temp_folder.h"

/// Runs build/bin/farm-devserver in a folder of its own for the length of a test: the constructor
/// returns once the server has written its deployment file, the destructor stops it. Tests reach
/// the hosts through `Fetch` (libcurl, trusting the server's authority) and steer the server with
/// the control calls. A test target that includes this links PkgConfig::libcurl.
class DevServer {
 public:
  /// Runs in a fresh folder, with further command-line options such as {"--static", folder}.
  explicit DevServer(std::vector<std::string> options = {})
      : DevServer(std::nullopt, std::move(options)) {}

  /// Runs in a folder that the test keeps, so that a second server can start in it.
  explicit DevServer(const TempFolder& folder, std::vector<std::string> options = {})
      : DevServer(folder.Path(), std::move(options)) {}

  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;
  ~DevServer() { Stop(); }

  /// The folder given as --dir; its "files" subfolder is the static folder unless --static says
  /// otherwise.
  const std::string& Folder() const { return folder_; }
  std::string StaticFolder() const { return folder_ + "/files"; }
  std::string DeploymentFile() const { return folder_ + "/deployment.json"; }
  const Json& Deployment() const { return deployment_; }
  int Port() const { return deployment_["server"]["port"].get<int>(); }
  std::string CaFile() const { return deployment_["tls"]["caFile"].get<std::string>(); }

  /// "https://<label>.farm.localhost:<port>" for "image", "cgi", "web", "test", "avatar1" to
  /// "avatar4" or "control".
  std::string Url(std::string_view label) const {
    return "https://" + std::string(label) + ".farm.localhost:" + std::to_string(Port());
  }

  struct Request {
    std::string method = "GET";
    std::optional<std::string> body;   // sent as it stands
    std::vector<std::string> headers;  // "Name: value"
    bool trustServer = true;           // false: only the system's authorities are trusted
    std::chrono::milliseconds timeout{10000};
  };

  struct Answer {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
  };

  /// One request over its own connection. Fails only for misuse; transport failures are in `code`.
  Answer Fetch(const std::string& url) const { return Fetch(url, Request()); }
  Answer Fetch(const std::string& url, const Request& request) const {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    if (!curl) throw InvalidOperationError("cannot start libcurl");
    Answer answer;
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) {
      headers = curl_slist_append(headers, header.c_str());
    }
    const std::string caFile = CaFile();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (request.body) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body->size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.trustServer) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    answer.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
  }

  /// Adds a fault, e.g. {{"host", "image"}, {"path", "/a.zip"}, {"mode", "truncate"}}.
  void AddFault(const Json& fault) const { Control("POST", "/faults", WriteJson(fault)); }
  void ClearFaults() const { Control("DELETE", "/faults"); }

  /// Every request that reached the hosts of the game so far, oldest first.
  Json Requests() const { return ParseJson(Control("GET", "/requests")); }
  void ClearRequests() const { Control("DELETE", "/requests"); }

 private:
  DevServer(std::optional<std::string> folder, std::vector<std::string> options) {
    if (!folder) ownFolder_.emplace();
    folder_ = folder ? *folder : ownFolder_->Path();
    std::vector<std::string> arguments = {Files::InstallFolder() + "/bin/farm-devserver", "--dir",
                                          folder_};
    arguments.insert(arguments.end(), options.begin(), options.end());
    Start(arguments);
    try {
      WaitForDeployment();
    } catch (...) {
      Stop();
      throw;
    }
  }

  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

  static size_t Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
  }

  static size_t CollectHeader(char* data, size_t size, size_t count, void* headers) {
    const std::string_view line(data, size * count);
    if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      (*static_cast<std::map<std::string, std::string>*>(
          headers))[Strings::ToLowerAscii(line.substr(0, colon))] =
          std::string(Strings::Trim(line.substr(colon + 1)));
    }
    return size * count;
  }

  std::string Control(const std::string& method, const std::string& path,
                      std::optional<std::string> body = std::nullopt) const {
    const Answer answer = Fetch(Url("control") + path, {.method = method, .body = std::move(body)});
    if (answer.code != CURLE_OK || answer.status != 200) {
      throw InvalidOperationError(method + " " + path +
                                  " failed: " + curl_easy_strerror(answer.code) + " " +
                                  std::to_string(answer.status) + " " + answer.body);
    }
    return answer.body;
  }

  void Start(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw FileError("cannot start " + arguments[0], errno);
    if (pid_ == 0) {
      // The server must not outlive a test that crashes.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }

  // Asks the server to end, and makes it end after five seconds. A server that does not end
  // cleanly (a crash, a sanitizer's report) fails the test.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 500 && !(ended = waitpid(pid_, &status, WNOHANG) == pid_); ++i) Pause();
    // Until it is waited for, the id stays the server's, so this cannot hit another process.
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ADD_FAILURE() << "farm-devserver ended with wait status " << status;
    }
  }

  void WaitForDeployment() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Files::IsFile(DeploymentFile())) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        throw InvalidOperationError("farm-devserver ended at its start with status " +
                                    std::to_string(status));
      }
      if (std::chrono::steady_clock::now() > deadline) {
        throw InvalidOperationError("farm-devserver wrote no deployment file in 30 seconds");
      }
      Pause();
    }
    deployment_ = ParseJson(Files::ReadText(DeploymentFile()));
  }

  std::optional<TempFolder> ownFolder_;
  std::string folder_;
  pid_t pid_ = -1;
  Json deployment_;
};
