#pragma once

#include "base/deployment.h"
#include "base/native_library.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/secret_store.h"
#include "core/build/build_kind.h"
#include "engine/device/folders.h"
#include "engine/device/protected_storage.h"
#include "sdk/account/pelk_fixture.h"
#include "support/build_variant.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

/// The account binding over the recording library, with a fresh data folder, the development
/// server's deployment and an Android release build.
class AccountTest : public PelkTest {
 protected:
  void SetUp() override {
    PelkTest::SetUp();
    Engine::Folders::SetPersistentDataPath(temp_ / "data");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::SealedFile);
    ::SecretStore::Install(nullptr);
    Deployment::Load(server_.DeploymentFile());
    NativeLibraries::RestartLoaded();
    Build::Override(14, Build::Kind::Release);
  }

  void TearDown() override {
    PelkTest::TearDown();
    Engine::Folders::SetPersistentDataPath("");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::Automatic);
  }

  /// The entries called since the last look, without their arguments.
  static std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (const Json& call : Calls()) entries.push_back(call["entry"].get<std::string>());
    return entries;
  }

  /// The lines of the game's own log (those without the binding's prefix) of that type.
  std::vector<std::string> GameLines(Engine::LogType type = Engine::LogType::Info) const {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(type)) {
      if (!line.starts_with("Pelk : ")) lines.push_back(line);
    }
    return lines;
  }

  TempFolder temp_;
  DevServer server_;
};
