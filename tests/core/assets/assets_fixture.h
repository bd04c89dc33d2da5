#pragma once

#include "core/assets/secret_store.h"
#include "engine/device/folders.h"
#include "engine/device/protected_storage.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with the device's persistent-data and streaming-assets folders in a fresh temporary
/// folder, and secrets in the sealed file there.
class AssetsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::Folders::SetPersistentDataPath(folder / "data");
    Engine::Folders::SetStreamingAssetsPath(folder / "streaming");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::SealedFile);
    ::SecretStore::Install(nullptr);
  }

  void TearDown() override {
    EngineTest::TearDown();
    Engine::Folders::SetPersistentDataPath("");
    Engine::Folders::SetStreamingAssetsPath("");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::Automatic);
  }

  std::string Data(const std::string& path) const { return folder / ("data/" + path); }

  TempFolder folder;
};
