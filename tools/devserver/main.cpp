// farm-devserver --dir DIR [--static FOLDER]: every remote host of the game on one loopback port,
// until SIGINT or SIGTERM. Writes DIR/deployment.json once it listens and removes it at the end.

#include <fmt/core.h>
#include <pthread.h>
#include <csignal>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "certificates.h"
#include "deployment_file.h"
#include "dev_server.h"
#include "socket_server.h"
#include "startup_endpoints.h"

namespace {

int Serve(const std::string& folder, const std::string& staticFolder, const std::string& release) {
  const std::string deploymentFile = folder + "/deployment.json";
  // Whoever waits for the file must not take the one of an earlier run.
  std::filesystem::remove(deploymentFile);
  Files::CreateFolders(staticFolder);
  if (!release.empty()) StartupEndpoints::PublishRelease(staticFolder, release);
  const TlsFiles tls = PrepareTls(folder + "/tls");
  const DevelopmentKeys keys = DevelopmentKeys::LoadOrMake(folder + "/keys.json");

  SocketServer sockets;
  sockets.Start(folder + "/sockets.json");
  DevServer server(tls, staticFolder);
  const int port = server.Listen();
  std::atomic<bool> served = true;
  std::thread serving([&] { served = server.Run(); });
  while (!server.IsRunning() && served) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Files::WriteAtomically(deploymentFile,
                         DeploymentOf(port, tls.authorityCertificate, folder, keys,
                                      {sockets.EchoPort(), sockets.RelayPort()})
                                 .dump(2) +
                             "\n",
                         Files::Access::OwnerOnly);
  fmt::print("farm-devserver: https://*.farm.localhost:{}, deployment in {}\n", port,
             deploymentFile);
  std::fflush(stdout);

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  int signal = 0;
  sigwait(&stopSignals, &signal);

  std::filesystem::remove(deploymentFile);
  server.Stop();
  serving.join();
  sockets.Stop();
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Every remote host of the game, on loopback, for development and tests."};
  std::string folder;
  std::string staticFolder;
  app.add_option("--dir", folder, "Keeps the certificates, the keys and deployment.json")
      ->required();
  app.add_option("--static", staticFolder,
                 "Files of the image, web and avatar hosts (default: DIR/files)");
  std::string release;
  app.add_option(
      "--release", release,
      "A release tree that the release host offers when it has none (farm-pack release)");
  CLI11_PARSE(app, argc, argv);

  // Signals are taken by sigwait alone, so every thread the server starts must block them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that goes away mid-answer must not end the server.
  signal(SIGPIPE, SIG_IGN);

  try {
    folder = std::filesystem::absolute(folder).lexically_normal().string();
    staticFolder = staticFolder.empty()
                       ? folder + "/files"
                       : std::filesystem::absolute(staticFolder).lexically_normal().string();
    return Serve(folder, staticFolder,
                 release.empty() ? "" : std::filesystem::absolute(release).string());
  } catch (const std::exception& failure) {
    fmt::print(stderr, "farm-devserver: {}\n", failure.what());
    return 1;
  }
}
