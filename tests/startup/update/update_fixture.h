#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/secret_store.h"
#include "core/build/build_kind.h"
#include "engine/device/android_player.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/device/protected_storage.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/porvin/cu_tovik_mobile_bridge.h"
#include "startup/update/game_activity.h"
#include "startup/update/kavo_farm_porvin_manager.h"
#include "support/build_variant.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

/// The engine with a device whose folders lie in a fresh temporary folder, a development server
/// whose release host serves what `Publish` packs, and the update manager with its three
/// callbacks recorded.
class UpdateTest : public EngineTest {
 protected:
  struct Shown {
    std::string msg;
    std::string confirm;
    Action onConfirm;
    std::string cancel;
    Action onCancel;
  };

  void SetUp() override {
    EngineTest::SetUp();
    Files::CreateFolders(Data(""));
    Engine::Folders::SetPersistentDataPath(Data(""));
    Engine::Folders::SetStreamingAssetsPath(temp_ / "streaming");
    CuTovikMobileBridge::Register();
    GameActivity::Start(Data(""));
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::SealedFile);
    ::SecretStore::Install(nullptr);
    Deployment::Load(server_.DeploymentFile());
    NativeLibraries::SetHost({.dataFolder = Data(""), .appVersion = "1.0.0"});
    NativeLibraries::RestartLoaded();
    Build::Override(14, Build::Kind::Release);
    Engine::Device::SetInternetReachability(
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    manager_ = KavoFarmPorvinManager::One();
    Listen();
  }

  void TearDown() override {
    if (manager_) manager_->StopUpdateService();
    KavoFarmPorvinManager::_updateAlert.Clear();
    Engine::Device::Reset();
    Engine::AndroidPlayer::Stop();
    EngineTest::TearDown();
    Engine::Folders::SetPersistentDataPath("");
    Engine::Folders::SetStreamingAssetsPath("");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::Automatic);
  }

  /// Points the manager's callbacks at the records, as an update step does before its request.
  /// Like a step, the end detaches them, so that a second end report of a request is not heard.
  void Listen() {
    manager_->InitUpdateCallBack(
        [this](const std::string& text, float fraction) { progress_.emplace_back(text, fraction); },
        [this](const std::string& msg, const std::string& confirm, const Action& onConfirm,
               const std::string& cancel, const Action& onCancel) {
          alerts_.push_back({msg, confirm, onConfirm, cancel, onCancel});
        },
        [this] {
          ++ends_;
          manager_->RemoveUpdateCallBack();
          if (afterEnd_) afterEnd_();
        });
  }

  std::string Data(const std::string& path) const {
    return temp_ / (path.empty() ? "data" : "data/" + path);
  }
  std::string Resources(const std::string& path) const {
    return Data("FarmUpdateSourceSave/" + path);
  }
  std::string Stored(const std::string& key) const {
    return PersistentAssetsManager::One()->GetAppData(key);
  }

  /// Packs a release of these files and puts it on the release host; `extra` adds options of
  /// farm-pack, such as an application package.
  void Publish(const std::string& version, const std::map<std::string, std::string>& files,
               const std::string& extra = "") {
    const std::string content = temp_ / ("content" + version);
    std::filesystem::remove_all(content);
    for (const auto& [path, text] : files) Files::WriteAtomically(content + "/" + path, text);
    const std::string host = server_.Deployment()["update"]["releaseHost"].get<std::string>();
    const std::string release = server_.StaticFolder() + host.substr(server_.Url("image").size());
    std::filesystem::remove_all(release);
    const std::string command = fmt::format(
        "'{}/bin/farm-pack' release --from '{}' --to '{}' --version {} --first-archive '{}' {} "
        "> /dev/null",
        Files::InstallFolder(), content, release, version, temp_ / "first.zip", extra);
    ASSERT_EQ(std::system(command.c_str()), 0);
    releaseFolder_ = release;
  }

  /// Puts the last published release into the application package, as its first archive.
  void Package() {
    Files::CreateFolders(temp_ / "streaming");
    std::filesystem::copy_file(temp_ / "first.zip", temp_ / "streaming/first_source.wzq.res.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(releaseFolder_ + "/filelist.json",
                               temp_ / "streaming/filelist.json.png",
                               std::filesystem::copy_options::overwrite_existing);
  }

  /// Runs frames until `done`, for 30 seconds at most; the updater works beside the frames.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    return true;
  }
  bool UntilEndOrAlert() {
    return Until([&] { return ends_ > 0 || !alerts_.empty(); });
  }

  /// A fresh install of the packaged release `version`.
  void Install(const std::string& version, const std::map<std::string, std::string>& files) {
    Publish(version, files);
    Package();
    manager_->FirstExtractApp();
    ASSERT_TRUE(UntilEndOrAlert());
    ASSERT_TRUE(alerts_.empty()) << alerts_.front().msg;
    ASSERT_EQ(ends_, 1);
    ends_ = 0;
    progress_.clear();
    Listen();
  }

  TempFolder temp_;
  DevServer server_;
  std::string releaseFolder_;
  Ref<KavoFarmPorvinManager> manager_;
  std::vector<std::pair<std::string, float>> progress_;
  std::vector<Shown> alerts_;
  int ends_ = 0;
  /// Runs at the end of each request, inside the service's report.
  std::function<void()> afterEnd_;
};
