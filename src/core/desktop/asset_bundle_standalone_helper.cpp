#include "core/desktop/asset_bundle_standalone_helper.h"

#include <filesystem>
#include <system_error>

#include "base/error.h"
#include "base/files.h"
#include "core/facade/farm_application.h"
#include "core/net/http_driver.h"
#include "core/net/web_js_api_manager.h"
#include "core/services/farm_debugger.h"
#include "core/timers/lua_invoke_manager.h"
#include "game/config/bundle_list_configs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDownloadTimeOut = 10;
constexpr float kSignOutDelay = 1.5f;
// Downloads wait here, under their own file name, until they have opened as a bundle.
constexpr const char* kIncomingFolder = ".incoming/";

// What one kind of bundle has: its table, its folder, its index in memory and on disk.
struct Kind {
  std::string hashName;
  std::string url;
  const std::string& folder;
  const std::string& indexFile;
  Json& index;
};

template <class Table>
Kind KindOf(const Ref<Table>& table, const std::string& abName, const std::string& folder,
            const std::string& indexFile, Json& index) {
  return Kind{table->GetABHashName(abName), table->GetABUrl(abName), folder, indexFile, index};
}

// The index file's members; anything that does not read as one object of texts counts as empty,
// so a damaged index costs downloads, never a failing cache.
Json ReadIndex(const std::string& file) {
  try {
    const std::string text = Files::ReadText(file);
    if (text.empty()) return Json::object();
    Json index = ParseJson(text);
    if (!index.is_object()) throw FormatError(file + " holds no object");
    for (const auto& [name, hash] : index.items()) {
      if (!hash.is_string()) throw FormatError(file + " names no file for " + name);
    }
    return index;
  } catch (const Error& failure) {
    FarmDebugger::LogWarning(std::string("AB索引损坏，按空索引处理：") + failure.what());
    return Json::object();
  }
}

void OpenKind(const std::string& folder, const std::string& indexFile, Json& index,
              AssetBundleStandaloneHelper& helper, void (AssetBundleStandaloneHelper::*save)()) {
  if (!Files::Exists(folder)) {
    Files::CreateFolders(folder);
    index = Json::object();
    (helper.*save)();
  } else if (Files::Exists(indexFile)) {
    index = ReadIndex(indexFile);
  } else {
    index = Json::object();
    (helper.*save)();
  }
}

// A failure found here reaches the caller's error callback, or the driver's default one, as a
// failed download would.
void Fail(const Action& errorResponse) {
  if (errorResponse) {
    errorResponse();
  } else {
    HttpDriver::One()->ErrorRequest();
  }
}

// The stored file of a hash name, for a name that stays inside the folder; "" otherwise.
std::string StoredFile(const std::string& folder, const std::string& hashName) {
  return Files::IsPlainName(hashName) ? folder + hashName : "";
}

}  // namespace

void AssetBundleStandaloneHelper::OnCreate() {
  if (ABSavePathForStandalone.empty()) {
    ABSavePathForStandalone = fs::current_path().string() + "/ab/";
    ABCommonPath = ABSavePathForStandalone + "common/";
    ABOtherPath = ABSavePathForStandalone + "other/";
    ABHeroPath = ABSavePathForStandalone + "hero/";
    CommonABJsonFileName = ABCommonPath + "commonAB.json";
    OtherABJsonFileName = ABOtherPath + "otherAB.json";
    HeroABJsonFileName = ABHeroPath + "heroAB.json";
  }
  InitAssetBundleLocalStorage();
}

void AssetBundleStandaloneHelper::AssetBundleRequest(int type, const std::string& abName,
                                                     const BundleResponse& successResponse,
                                                     const Action& errorResponse) {
  StartRoutine(AsynAssetBundleRequest(type, abName, successResponse, errorResponse));
}

Engine::Routine AssetBundleStandaloneHelper::AsynAssetBundleRequest(int type, std::string abName,
                                                                    BundleResponse successResponse,
                                                                    Action errorResponse) {
  FarmDebugger::Log("正在加载AB包 : " + abName);
  std::optional<Kind> kind;
  switch (type) {
    case 0:
      kind.emplace(KindOf(AssetBundlesConfig::One(), abName, ABCommonPath, CommonABJsonFileName,
                          _commonABJson));
      break;
    case 1:
      kind.emplace(
          KindOf(HeroAssetsConfig::One(), abName, ABHeroPath, HeroABJsonFileName, _heroABJson));
      break;
    case 2:
      kind.emplace(KindOf(AssetBundlesOtherConfig::One(), abName, ABOtherPath, OtherABJsonFileName,
                          _otherABJson));
      break;
    default:
      co_return;
  }
  const std::string file = StoredFile(kind->folder, kind->hashName);
  if (file.empty()) {
    FarmDebugger::LogError("AB包 " + abName + " 的文件名无效：\"" + kind->hashName + "\"");
    Fail(errorResponse);
    co_return;
  }

  const auto stored = kind->index.find(abName);
  if (stored != kind->index.end()) {
    const std::string storedHash = stored->get<std::string>();
    if (storedHash == kind->hashName) {
      // A file that vanished or no longer opens is downloaded again below.
      if (Files::IsFile(file)) {
        if (const Ref<Engine::Bundle> bundle = Engine::Bundle::LoadFromFile(file)) {
          if (successResponse) successResponse(bundle);
          co_await Engine::NextFrame();
          co_return;
        }
      }
    } else if (const std::string outdated = StoredFile(kind->folder, storedHash);
               !outdated.empty()) {
      std::error_code ignored;
      fs::remove(outdated, ignored);
    }
  }

  Bytes downloaded;
  bool arrived = false;
  // Made before the wait: this compiler destroys the temporaries of a co_await expression twice.
  Engine::Routine download = HttpDriver::One()->AssetBundleRequest_IEnumerator(
      kind->url, HttpDriver::BytesResponse([&downloaded, &arrived](const Bytes& bytes) {
        downloaded = bytes;
        arrived = true;
      }),
      errorResponse, kDownloadTimeOut);
  co_await std::move(download);
  if (!arrived) co_return;

  // Only bytes that open as a bundle are kept; the bundle handed out is the one that opened.
  const std::string incoming = kind->folder + kIncomingFolder + kind->hashName;
  Ref<Engine::Bundle> bundle;
  try {
    Files::WriteAtomically(incoming, AsText(downloaded));
    bundle = Engine::Bundle::LoadFromFile(incoming);
  } catch (const Error& failure) {
    FarmDebugger::LogError(failure.what());
  }
  std::error_code ignored;
  fs::remove(incoming, ignored);
  if (!bundle) {
    FarmDebugger::LogError("AB包 " + abName + " 下载的内容不是AB包：" + kind->url);
    Fail(errorResponse);
    co_return;
  }
  SaveAssetBundle(file, downloaded, type);
  kind->index[abName] = kind->hashName;
  SaveJsonFile(kind->indexFile, kind->index);
  if (successResponse) successResponse(bundle);
}

void AssetBundleStandaloneHelper::InitAssetBundleLocalStorage() {
  OpenKind(ABCommonPath, CommonABJsonFileName, _commonABJson, *this,
           &AssetBundleStandaloneHelper::SaveCommonJson);
  OpenKind(ABOtherPath, OtherABJsonFileName, _otherABJson, *this,
           &AssetBundleStandaloneHelper::SaveOtherJson);
  OpenKind(ABHeroPath, HeroABJsonFileName, _heroABJson, *this,
           &AssetBundleStandaloneHelper::SaveHeroJson);
}

void AssetBundleStandaloneHelper::SaveCommonJson() {
  SaveJsonFile(CommonABJsonFileName, _commonABJson);
}

void AssetBundleStandaloneHelper::SaveOtherJson() {
  SaveJsonFile(OtherABJsonFileName, _otherABJson);
}

void AssetBundleStandaloneHelper::SaveHeroJson() { SaveJsonFile(HeroABJsonFileName, _heroABJson); }

void AssetBundleStandaloneHelper::SaveJsonFile(const std::string& fileName, const Json& jsonData) {
  Files::WriteAtomically(fileName, WriteJson(jsonData));
}

void AssetBundleStandaloneHelper::SaveAssetBundle(const std::string& fileName, const Bytes& bytes,
                                                  int) {
  Files::WriteAtomically(fileName, AsText(bytes));
  FarmDebugger::Log(fileName + "下载完毕");
}

void AssetBundleStandaloneHelper::ClearABCache() {
  bool cleared = true;
  const std::string root = ABSavePathForStandalone.substr(0, ABSavePathForStandalone.size() - 1);
  std::error_code error;
  const fs::file_status status = fs::symlink_status(root, error);
  if (fs::is_symlink(status)) {
    // The link goes; whatever it points at is not the cache's to delete.
    fs::remove(root, error);
  } else if (fs::is_directory(status)) {
    cleared = DeleteFolderForClear(root);
  }
  InitAssetBundleLocalStorage();
  if (cleared) {
    FarmDebugger::Log("缓存清理成功");
    FarmApplication::One()->ShowBubbleMessage("缓存清理成功", 0);
  }
}

bool AssetBundleStandaloneHelper::DeleteFolderForClear(const std::string& folderPath) {
  FarmDebugger::Log("删除 " + folderPath);
  bool whole = true;
  try {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderPath)) {
      // A symbolic link is removed as a link, never followed, whatever it points at.
      if (!entry.is_symlink() && entry.is_directory()) {
        folders.push_back(entry.path());
      } else {
        fs::remove(entry.path());
      }
    }
    for (const fs::path& folder : folders) whole = DeleteFolderForClear(folder.string()) && whole;
    fs::remove(folderPath);
    FarmDebugger::Log("删除文件夹 " + folderPath + " complete");
    return whole;
  } catch (const fs::filesystem_error& failure) {
    FarmDebugger::LogError("删除文件夹 " + folderPath + " 失败：" + failure.what());
    FarmApplication::One()->ShowBubbleMessage("清除缓存失败", 0);
    LuaInvokeManager::One()->SetTimeOut([] { WebJSAPIManager::One()->SignOut(); }, kSignOutDelay);
    return false;
  }
}
