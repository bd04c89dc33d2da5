#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "core/assets/secret_store.h"
#include "core/build/build_kind.h"
#include "engine/device/folders.h"
#include "engine/device/protected_storage.h"
#include "engine/net/network_thread.h"
#include "support/build_variant.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with folders of its own and the secrets in the sealed file, against one development
/// server for the whole suite, whose deployment file is loaded. The build is an Android release
/// build unless a test says otherwise.
class NetTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new DevServer();
    Deployment::Load(server_->DeploymentFile());
  }
  static void TearDownTestSuite() {
    // The server would wait for the connections kept for reuse before it ends.
    EXPECT_TRUE(Engine::NetworkThread::CloseIdleConnections(5));
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    EngineTest::SetUp();
    Build::Override(14, Build::Kind::Release);
    Engine::Folders::SetPersistentDataPath(folder / "data");
    Engine::Folders::SetTemporaryCachePath(folder / "temporary");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::SealedFile);
    ::SecretStore::Install(nullptr);
  }

  void TearDown() override {
    server_->ClearFaults();
    server_->ClearRequests();
    EngineTest::TearDown();
    Engine::Folders::SetPersistentDataPath("");
    Engine::Folders::SetTemporaryCachePath("");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::Automatic);
  }

  static const DevServer& Server() { return *server_; }

  /// "https://<label>.farm.localhost:<port><path>".
  static std::string Url(const std::string& label, const std::string& path) {
    return server_->Url(label) + path;
  }

  /// A file of the static folder, which the image host serves.
  static void Serve(const std::string& path, const std::string& content) {
    Files::WriteAtomically(server_->StaticFolder() + "/" + path, content);
  }

  /// Runs frames in real time until `done` holds; fails the test after `seconds`.
  void RunUntil(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done()) << "not done in " << seconds << " seconds";
  }

  /// Runs frames in real time for this long, for what must not happen.
  void RunFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  /// The requests that reached the server for this path.
  static int RequestsFor(const std::string& path) {
    int count = 0;
    for (const Json& request : server_->Requests()) count += request["path"] == path;
    return count;
  }

  TempFolder folder;
  inline static DevServer* server_ = nullptr;
};
