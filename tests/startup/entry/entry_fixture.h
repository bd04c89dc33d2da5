#pragma once

#include <string>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/secret_store.h"
#include "core/build/build_kind.h"
#include "engine/assets/scene_files.h"
#include "engine/device/folders.h"
#include "engine/device/protected_storage.h"
#include "engine/scene/scene.h"
#include "support/build_variant.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with the built-in scenes, a data folder of its own, a development server's
/// deployment file and the build variant of each test (Android release unless `Variant` says
/// otherwise before the scene loads).
class EntryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Files::CreateFolders(data_.Path());
    Engine::Folders::SetPersistentDataPath(data_.Path());
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::SealedFile);
    ::SecretStore::Install(nullptr);
    Deployment::Load(server_.DeploymentFile());
    NativeLibraries::SetHost({.dataFolder = data_.Path(), .appVersion = "1.0.0"});
    NativeLibraries::RestartLoaded();
    Variant(14, Build::Kind::Release);
    Engine::SceneFiles::Install();
  }

  void TearDown() override {
    EngineTest::TearDown();
    Engine::Folders::SetPersistentDataPath("");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::Automatic);
  }

  static void Variant(int platform, Build::Kind kind) { Build::Override(platform, kind); }

  static void Store(const std::string& key, const std::string& value) {
    PersistentAssetsManager::One()->SetAppData(key, value);
  }

  TempFolder data_;
  DevServer server_;
};
