// Measures the resource updater against stock tools, all in one run on loopback: 2,000 files of
// 100 kB served by nginx over HTTPS, downloaded, verified and made durable by the updater beside
// `curl --parallel --parallel-max 6` followed by `sync`; a check of the intact folder beside
// `openssl dgst -sha256` over the same files; the memory the update grows by, its longest poll, and
// the downloads that one changed file costs. Prints each figure beside its aim.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "native/nimbra/test_authority.h"
#include "nimbra/nimbra_entries.h"
#include "support/ratios.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The payload is 2,000 * 100,000 = 200,000,000 bytes. main's label for the first ratio spells out
// the file count, so the two must change together.
constexpr int kFiles = 2000;
constexpr size_t kFileSize = 100 * 1000;
// Given both to curl and to the updater, so that the two are compared at the same number of
// parallel downloads.
constexpr int kParallel = 6;
const std::string kHost = "image.farm.localhost";

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The command goes through the shell, so callers quote their paths. A status other than 0 throws,
// which keeps a failed command from being timed as a quick one.
void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// The figures that have no partner to be divided by.
struct Figures {
  std::optional<double> memoryGrowthMb;
  std::optional<double> longestPollMs;
  std::optional<int> downloadsForOneChange;
};
Figures figures;

// `field` includes its colon. For "VmRSS:    51200 kB" the rest of the line is parsed by stol,
// which skips the blanks and stops before the unit, giving 51200. A field that is not found gives
// 0.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) return std::stol(line.substr(std::string(field).size()));
  }
  return 0;
}

// The port in `address` is left 0, so bind lets the kernel choose a free one, and getsockname
// reads the choice back. The socket is closed so that nginx can bind the same port afterwards.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  close(probe);
  if (!bound) throw std::runtime_error("no free port on loopback");
  return ntohs(address.sin_port);
}

// Tries a bare TCP connection without a TLS handshake: enough to tell that nginx is listening.
bool Accepts(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool open = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return open;
}

// nginx as it ships, serving one folder over HTTPS on loopback, logging each request.
class StaticServer {
 public:
  StaticServer(const std::string& prefix, const std::string& root, const TestAuthority& tls)
      : prefix_(prefix), port_(FreePort()) {
    Files::CreateFolders(prefix + "/temp");
    // "daemon off" keeps nginx in the forked process, so that `pid_` is the process to stop.
    // Doubled braces come out of fmt as single ones, and the numbered fields follow the argument
    // order after the text. The limit on requests per connection is far above the 2,000 files, so
    // that the count does not force reconnects during a download.
    Files::WriteAtomically(
        prefix + "/nginx.conf",
        fmt::format(R"(daemon off;
user root;
worker_processes 2;
pid {0}/nginx.pid;
error_log {0}/error.log;
events {{ worker_connections 512; }}
http {{
  access_log {0}/access.log;
  client_body_temp_path {0}/temp/body;
  proxy_temp_path {0}/temp/proxy;
  fastcgi_temp_path {0}/temp/fastcgi;
  uwsgi_temp_path {0}/temp/uwsgi;
  scgi_temp_path {0}/temp/scgi;
  sendfile on;
  keepalive_requests 100000;
  server {{
    listen 127.0.0.1:{1} ssl;
    server_name {2};
    ssl_certificate {3};
    ssl_certificate_key {4};
    root {5};
  }}
}}
)",
                    prefix, port_, kHost, tls.certificateFile, tls.keyFile, root));
    pid_ = fork();
    if (pid_ == 0) {
      // Replaces the child with nginx, found through PATH; the call returns only when it fails.
      execlp("nginx", "nginx", "-q", "-p", prefix.c_str(), "-e", (prefix + "/error.log").c_str(),
             "-c", (prefix + "/nginx.conf").c_str(), nullptr);
      // Ends the child at once, without running the exit handlers and static destructors it copied
      // from the parent.
      _exit(127);
    }
    // Waits up to 500 * 10 ms = 5 s, and goes on as soon as a connection succeeds.
    for (int i = 0; i < 500 && !Accepts(port_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!Accepts(port_)) throw std::runtime_error("nginx did not start; see " + prefix);
  }
  // A copy would stop the same process a second time, so the server cannot be copied.
  StaticServer(const StaticServer&) = delete;
  StaticServer& operator=(const StaticServer&) = delete;
  ~StaticServer() {
    kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure nginx is gone before World deletes the folder it
    // writes to.
    waitpid(pid_, nullptr, 0);
  }

  std::string Url() const { return fmt::format("https://{}:{}", kHost, port_); }

  /// Requests logged so far whose path contains `part`.
  int Requests(const std::string& part) const {
    // Reads the log from its start each time, so the result is a running total: a caller takes the
    // difference of two calls. A line counts once however often it contains `part`, and a log that
    // cannot be opened gives 0.
    std::ifstream log(prefix_ + "/access.log");
    int count = 0;
    for (std::string line; std::getline(log, line);) count += line.find(part) != std::string::npos;
    return count;
  }

 private:
  std::string prefix_;
  int port_;
  pid_t pid_ = -1;
};

// One version manager driven through the library's C entries, as the client's binding drives it.
class Update {
 public:
  explicit Update(const Json& config) {
    // Lambdas without captures convert to the plain function pointers a C interface takes. The
    // object itself travels as the last argument and comes back to the callbacks as `self`, so an
    // Update must stay at its address while the manager lives.
    callback_ = NATIVE_CALL("nimbra", CreateVersionInfoCallBack)(
        [](void* self, const NimbraVersionInfo*, const char*) {
          // Only notes that a version was reported; the answer is given later from the loop in
          // Through, outside this callback.
          static_cast<Update*>(self)->version_ = true;
          return true;
        },
        [](void*, int32_t, uint64_t, uint64_t) {},
        [](void*, int32_t, uint32_t, uint64_t, uint64_t) {},
        [](void* self, int32_t, uint32_t code) { static_cast<Update*>(self)->error_ = code; },
        [](void* self) { static_cast<Update*>(self)->success_ = true; },
        [](void*, uint32_t, const uint8_t*) {}, [](void*, const char*) { return true; },
        [](void*, const char*) { return true; }, [](void*) { return true; }, [](void*) {}, this);
    handle_ = NATIVE_CALL("nimbra", CreateVersionManager)();
    // A named string, so that the bytes passed below stay valid for the whole call.
    const std::string text = config.dump();
    if (!NATIVE_CALL("nimbra", InitVersionMgr)(handle_, callback_,
                                               static_cast<int32_t>(text.size()),
                                               reinterpret_cast<const uint8_t*>(text.data()))) {
      throw std::runtime_error("the version manager refused its configuration");
    }
  }
  Update(const Update&) = delete;
  Update& operator=(const Update&) = delete;
  ~Update() {
    // The callback goes last, since the manager was initialised with it.
    NATIVE_CALL("nimbra", UnitVersionMgr)(handle_);
    NATIVE_CALL("nimbra", ReleaseVersionManager)(handle_);
    NATIVE_CALL("nimbra", DestroyVersionInfoCallBack)(callback_);
  }

  /// Runs through to the end, agreeing to the update; gives the longest poll in milliseconds.
  double Through() {
    // Starts the work; from here on it is the polls below that move this side along, until a
    // callback has set `success_` or `error_`. There is no time limit.
    if (!NATIVE_CALL("nimbra", CheckAppUpdate)(handle_)) throw std::runtime_error("no start");
    double longest = 0;
    bool answered = false;
    while (!success_ && !error_) {
      // The pause lies outside the measured span, so it does not count towards the longest poll.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const Clock::time_point start = Clock::now();
      NATIVE_CALL("nimbra", PoolVersionManager)(handle_);
      longest = std::max(longest, Seconds(Clock::now() - start) * 1000);
      // `version_` stays true once set, so `answered` makes sure that the agreement is sent a
      // single time.
      if (version_ && !answered) {
        answered = true;
        NATIVE_CALL("nimbra", SetNextStage)(handle_, true);
      }
    }
    // An error wins even if success was reported too. The code is shown in hexadecimal.
    if (error_) throw std::runtime_error(fmt::format("the update failed with {:#x}", *error_));
    return longest;
  }

 private:
  void* callback_ = nullptr;
  uint64_t handle_ = 0;
  // Set by the callbacks and read by Through. They are not reset, so one Update serves one run.
  bool version_ = false;
  bool success_ = false;
  std::optional<uint32_t> error_;
};

// The served releases, the server, and the client's data folder, made once for every benchmark.
class World {
 public:
  World() : root_(fs::absolute(Files::InstallFolder() + "/bench-update").string()) {
    // Clears what an interrupted earlier run may have left, so that each run starts from the same
    // state.
    fs::remove_all(root_);
    Files::CreateFolders(root_ + "/data");
    tls_ = MakeTestAuthority(root_);
    // Names the test authority's certificate file in the deployment settings, which are loaded
    // before any Update is made.
    Files::WriteAtomically(root_ + "/deployment.json",
                           WriteJson({{"tls", {{"caFile", tls_.caFile}}}}));
    Deployment::Load(root_ + "/deployment.json");
    NativeLibraries::SetHost({.dataFolder = Data(), .packageFolder = "", .appVersion = "1.0.0"});
    // The fixed seed gives the same files on every run, and random bytes leave compression nothing
    // to gain.
    std::mt19937_64 noise(7);
    for (int i = 0; i < kFiles; ++i) {
      std::string content(kFileSize, '\0');
      // 100,000 / 8 = 12,500 whole words, so each file is filled to its end.
      for (size_t at = 0; at + 8 <= content.size(); at += 8) {
        const uint64_t word = noise();
        std::memcpy(content.data() + at, &word, 8);
      }
      Files::WriteAtomically(Content(i), content);
    }
    Pack("1.0.0.2");
    // The server is optional so that it can start here, once the certificate and the release it
    // serves exist.
    server_.emplace(root_ + "/nginx", root_ + "/served", tls_);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World() {
    // Stops nginx before its folder, with the configuration and logs, is removed.
    server_.reset();
    fs::remove_all(root_);
  }

  std::string Data() const { return root_ + "/data"; }
  std::string Resources() const { return Data() + "/FarmUpdateSourceSave"; }
  std::string Content(int i) const {
    // A hundred files to a folder, twenty folders in all: file 1234 is
    // content/AssetsData/Pack12/file1234.bytes, file 7 is in Pack00.
    return fmt::format("{}/content/AssetsData/Pack{:02}/file{:04}.bytes", root_, i / 100, i);
  }
  std::string ReleaseUrl() const { return server_->Url() + "/release"; }
  const StaticServer& Server() const { return *server_; }
  const TestAuthority& Tls() const { return tls_; }
  const std::string& Root() const { return root_; }

  /// Makes release `version` of the content folder and serves it.
  void Pack(const std::string& version) {
    // Replaces the release served before, so the URL stays the same while the version behind it
    // changes.
    fs::remove_all(root_ + "/served/release");
    Run(
        fmt::format("'{}/bin/farm-pack' release --from '{}/content' --to '{}/served/release' "
                    "--version {} > /dev/null",
                    Files::InstallFolder(), root_, root_, version));
    // Served files must be readable whatever user nginx's workers run as.
    Run(fmt::format("chmod -R a+rX '{}/served' && chmod a+x '{}'", root_, root_));
  }

  /// A resource update from 1.0.0.1 to the served release, with `kParallel` downloads at once.
  Json UpdateConfig() const {
    return {{"m_update_type", 21},
            {"log_debug", false},
            {"log_error", true},
            {"log_save_path", Data() + "/FarmUpdateTemp"},
            {"need_down_size", true},
            {"helvar_path", Data() + "/FarmUpdateHelvar"},
            {"enable_sni", false},
            {"connector_type", 2},
            {"download_config_dic", ""},
            {"basic_version",
             {{"m_server_url_list", {ReleaseUrl()}},
              {"nimbra_service_id", 1002390},
              {"m_cur_app_version_str", "1.0.0"},
              {"m_cur_src_version_str", "1.0.0.1"},
              {"nimbra_user_id", ""},
              {"nimbra_world_id", ""},
              {"m_version_url_list", {""}},
              {"m_version_json_save_path", Resources()}}},
            {"predownload_config", {{"m_cur_sdcard_path", ""}}},
            {"full_diff",
             {{"m_wzq_save_path", Resources()},
              {"m_file_extract_path", Resources()},
              {"m_max_dl_task", kParallel},
              {"m_max_dl_per_task", 3},
              {"m_min_dl_gap_size", 262144},
              {"notice_extract", false}}}};
  }

  /// A check of every file of the resource folder against the installed list.
  Json CheckConfig() const {
    // Starts from the update's configuration to keep the same server, versions and folders, then
    // swaps the "full_diff" section for "filelist_check".
    Json config = UpdateConfig();
    config["m_update_type"] = 19;
    config.erase("full_diff");
    config["filelist_check"] = {{"m_wzq_save_path", Resources()},
                                {"m_file_extract_path", Resources()},
                                {"m_filelist_check_type", 1},
                                {"m_need_extract_dir_list", Json::array()},
                                {"m_max_dl_task", kParallel}};
    return config;
  }

  /// The served release installed, once.
  void EnsureInstalled() {
    // Does nothing after UpdaterDownloadsAll, and lets the later benchmarks run alone under a
    // filter.
    if (installed_) return;
    Update(UpdateConfig()).Through();
    // Reached only when Through did not throw, so a failed install is not taken for a finished
    // one.
    installed_ = true;
  }
  void SetInstalled(bool installed) { installed_ = installed; }

 private:
  std::string root_;
  TestAuthority tls_;
  std::optional<StaticServer> server_;
  bool installed_ = false;
};

// Made by the first benchmark that runs; main takes it down, and nginx with it.
std::unique_ptr<World> made;

World& TheWorld() {
  // Made on demand, so a command line that selects no benchmark creates no files and starts no
  // server. The benchmarks call this before their loops, which keeps the setup out of their times.
  if (!made) made = std::make_unique<World>();
  return *made;
}

void Report(benchmark::State& state, Clock::duration took) {
  state.SetIterationTime(Seconds(took));
  // This sets the total for all iterations, not for one; it fits because the benchmarks that call
  // Report run a single iteration. At 4 s, 200,000,000 bytes show as 50,000,000 bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(kFiles * kFileSize));
}

void CurlParallelAndSync(benchmark::State& state) {
  World& world = TheWorld();
  const std::string target = world.Root() + "/curl";
  const std::string list = world.Root() + "/curl.list";
  std::string lines;
  for (int i = 0; i < kFiles; ++i) {
    // The path below the content folder, such as AssetsData/Pack12/file1234.bytes, is used both
    // behind the release URL and below the target folder.
    const std::string path = fs::relative(world.Content(i), world.Root() + "/content").string();
    lines += fmt::format("url = \"{}/{}\"\noutput = \"{}/{}\"\n", world.ReleaseUrl(), path, target,
                         path);
  }
  Files::WriteAtomically(list, lines);
  for (auto _ : state) {
    fs::remove_all(target);
    // Flushes what earlier work left to be written, so that the timed sync pays for curl's files
    // and not for those.
    Run("sync");
    const Clock::time_point start = Clock::now();
    // --fail turns an HTTP error into a failing exit status, and && runs sync only after curl
    // succeeded, so an incomplete download throws in Run and is not reported.
    Run(
        fmt::format("curl --no-progress-meter --fail --parallel --parallel-max {} --create-dirs "
                    "--cacert '{}' --config '{}' && sync",
                    kParallel, world.Tls().caFile, list));
    Report(state, Clock::now() - start);
  }
}

void UpdaterDownloadsAll(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    // An empty data folder forces a full download; the folder is made again since the library was
    // told to use it.
    fs::remove_all(world.Data());
    Files::CreateFolders(world.Data());
    Run("sync");
    // The peak is measured from here: the growth is the update's alone.
    std::ofstream("/proc/self/clear_refs") << "5";
    // Read after the peak was reset, which the temporary stream does when it closes at the end of
    // its statement.
    const long before = StatusKb("VmRSS:");
    const Clock::time_point start = Clock::now();
    // The temporary Update is destroyed at the end of this statement, so the time includes
    // shutting the manager down.
    const double longest = Update(world.UpdateConfig()).Through();
    Report(state, Clock::now() - start);
    // Peak minus starting size, in kB: 71,680 - 51,200 = 20,480 kB, which is 20 MB.
    figures.memoryGrowthMb = static_cast<double>(StatusKb("VmHWM:") - before) / 1024;
    figures.longestPollMs = longest;
  }
  // The whole release is now in place, which spares the next benchmarks an install of their own.
  world.SetInstalled(true);
}

void OpensslDigest(benchmark::State& state) {
  World& world = TheWorld();
  world.EnsureInstalled();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    // The null-separated names pass through xargs unchanged, and the digests are thrown away so
    // that printing them costs little.
    Run(fmt::format("find '{}' -type f -print0 | xargs -0 openssl dgst -sha256 > /dev/null",
                    world.Resources() + "/AssetsData"));
    Report(state, Clock::now() - start);
  }
}

void UpdaterChecksIntact(benchmark::State& state) {
  World& world = TheWorld();
  world.EnsureInstalled();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    // Works on the files that the digest above reads, so the two times can be divided by each
    // other.
    Update(world.CheckConfig()).Through();
    Report(state, Clock::now() - start);
  }
}

void UpdaterOneChangedFile(benchmark::State& state) {
  World& world = TheWorld();
  world.EnsureInstalled();
  int version = 3;
  for (auto _ : state) {
    // Changing the file, packing the release and reading the log are kept out of the time; the
    // update alone is measured.
    state.PauseTiming();
    std::string content = Files::ReadText(world.Content(1234));
    // One changed byte gives the file a new digest at the same size. The cast wraps at the end of
    // the range of char.
    content[0] = static_cast<char>(content[0] + 1);
    Files::WriteAtomically(world.Content(1234), content);
    world.Pack(fmt::format("1.0.0.{}", version++));
    // Counts requests for files below AssetsData and leaves out others, such as those for release
    // lists. Earlier downloads are in the log too, hence the difference taken after the update.
    const int before = world.Server().Requests("/AssetsData/");
    state.ResumeTiming();
    Update(world.UpdateConfig()).Through();
    state.PauseTiming();
    figures.downloadsForOneChange = world.Server().Requests("/AssetsData/") - before;
    state.ResumeTiming();
  }
}

// The library runs benchmarks in the order they are registered: the full download comes before
// those that need an installed release, and the one that alters the content comes last.
// Iterations(1) and UseManualTime also add "/iterations:1/manual_time" to the name.
BENCHMARK(CurlParallelAndSync)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UpdaterDownloadsAll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpensslDigest)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UpdaterChecksIntact)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Uses the library's own timer, which PauseTiming and ResumeTiming control, so no time is set by
// hand here.
BENCHMARK(UpdaterOneChangedFile)->Iterations(1)->Unit(benchmark::kMillisecond);

// `value` may be formatted text or a plain integer; both are set to the right in five columns.
void PrintFigure(const char* what, const auto& value, const char* aim, bool met) {
  fmt::print("{:<48} {:>5}  (aim {}) {}\n", what, value, aim, met ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered ones with their suffixes, or the ratio is silently
  // skipped. With the aim of 1.5, an update of 6 s beside 5 s for curl gives 1.20 and is met.
  Bench::RunAndPrintRatios(
      argc, argv,
      {{"UpdaterDownloadsAll/iterations:1/manual_time",
        "CurlParallelAndSync/iterations:1/manual_time", 1.5,
        "update 2,000 files / curl --parallel and sync"},
       {"UpdaterChecksIntact/iterations:1/manual_time", "OpensslDigest/iterations:1/manual_time",
        1.0, "check of an intact folder / openssl dgst"}});
  // Taken down while main still runs, not during the destruction of statics, whose order across
  // source files is not fixed.
  made.reset();
  if (figures.memoryGrowthMb) {
    PrintFigure("memory growth of the update, MB", fmt::format("{:.1f}", *figures.memoryGrowthMb),
                "below 32", *figures.memoryGrowthMb < 32);
  }
  // Empty when a filter left UpdaterDownloadsAll out. The unrounded value is compared: 2.004
  // prints as 2.00 and still reads MISSED.
  if (figures.longestPollMs) {
    PrintFigure("longest poll, ms", fmt::format("{:.2f}", *figures.longestPollMs), "at most 2",
                *figures.longestPollMs <= 2);
  }
  // The aim is exact: 0 would mean that the change was not fetched, and more than 1 that unchanged
  // files or repeated requests were.
  if (figures.downloadsForOneChange) {
    PrintFigure("downloads for one changed file", *figures.downloadsForOneChange, "1",
                *figures.downloadsForOneChange == 1);
  }
}
