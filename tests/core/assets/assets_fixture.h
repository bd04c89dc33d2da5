#pragma once

#include "core/assets/client_facts.h"
#include "core/assets/secret_store.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with the device's two folders in a fresh temporary folder, and the default secret
/// store there.
class AssetsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Install(14);
  }

  void TearDown() override {
    EngineTest::TearDown();
    ClientFacts::Install({});
    SecretStore::Install(nullptr);
  }

  void Install(int platform) {
    ClientFacts::Install({.platform = [platform] { return platform; },
                          .persistentDataFolder = folder / "data",
                          .streamingAssetsFolder = folder / "streaming"});
    SecretStore::Install(nullptr);
  }

  std::string Data(const std::string& path) const { return folder / ("data/" + path); }

  TempFolder folder;
};
