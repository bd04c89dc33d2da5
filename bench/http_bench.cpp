// Sends 100 requests in a row to the development server through the HTTP driver, over the road
// of each build kind, and counts at the server how many connections they took; prints the count
// beside its aim of one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "core/build/build_kind.h"
#include "core/net/http_driver.h"
#include "engine/headless/headless_backend.h"
#include "engine/loop.h"
#include "engine/net/network_thread.h"
#include "support/ratios.h"

namespace {

constexpr int kRequests = 100;

// farm-devserver in a folder of its own, for the length of the program.
class Server {
 public:
  Server() {
    char folder[] = "/tmp/farm-http-bench-XXXXXX";
    if (!mkdtemp(folder)) throw FileError("cannot make a folder for the server");
    folder_ = folder;
    const std::string program = Files::InstallFolder() + "/bin/farm-devserver";
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      execl(program.c_str(), program.c_str(), "--dir", folder_.c_str(), nullptr);
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Files::IsFile(Deployment())) {
      if (std::chrono::steady_clock::now() > deadline) throw FileError("the server did not start");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    cgi_ = ParseJson(Files::ReadText(Deployment()))["hosts"]["cgi"].get<std::string>();
  }
  ~Server() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string Deployment() const { return folder_ + "/deployment.json"; }
  const std::string& Cgi() const { return cgi_; }

 private:
  std::string folder_;
  std::string cgi_;
  pid_t pid_ = -1;
};

Server* server = nullptr;
Engine::HeadlessBackend* backend = nullptr;
std::map<std::string, std::set<std::string>> peersByRoad;

void Start() {
  if (backend) return;
  server = new Server();
  Deployment::Load(server->Deployment());
  auto headless = std::make_unique<Engine::HeadlessBackend>();
  backend = headless.get();
  Engine::Loop::Start(std::move(headless));
}

// One request after the other: each starts once the one before it has been answered.
void RequestsInARow(benchmark::State& state, Build::Kind kind, const std::string& road) {
  Start();
  Build::Override(14, kind);
  const Ref<HttpDriver> driver = HttpDriver::One();
  std::set<std::string>& peers = peersByRoad[road];
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      bool done = false;
      driver->Request(
          server->Cgi() + "/net/peer",
          [&](const std::string& answer) {
            peers.insert(ParseJson(answer)["peer"].get<std::string>());
            done = true;
          },
          std::nullopt, [&] { done = true; }, 10);
      while (!done) backend->Step();
    }
  }
  state.counters["connections"] = static_cast<double>(peers.size());
}

void ReleaseRoad(benchmark::State& state) {
  RequestsInARow(state, Build::Kind::Release, "release");
}
void DebugRoad(benchmark::State& state) { RequestsInARow(state, Build::Kind::Debug, "debug"); }

BENCHMARK(ReleaseRoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DebugRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Every request logs its lines; the figures are what this program is for.
  const int savedStderr = dup(STDERR_FILENO);
  const int nothing = open("/dev/null", O_WRONLY);
  dup2(nothing, STDERR_FILENO);
  Bench::RunAndPrintRatios(argc, argv, {});
  dup2(savedStderr, STDERR_FILENO);
  close(nothing);
  close(savedStderr);
  for (const auto& [road, peers] : peersByRoad) {
    fmt::print("{:<48} {:5}  (aim at most 1) {}\n",
               fmt::format("connections for {} requests in a row, {} road", kRequests, road),
               peers.size(), peers.size() <= 1 ? "met" : "MISSED");
  }
  if (backend) {
    Engine::NetworkThread::CloseIdleConnections(5);
    Engine::Loop::Stop();
  }
  delete server;
}
