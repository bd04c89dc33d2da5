#include "core/assets/streaming_assets_manager.h"

#include <filesystem>

#include "base/files.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/services/farm_debugger.h"
#include "engine/device/folders.h"

namespace {

Engine::Routine CopyFile(std::string source, std::string destination, Action success,
                         Action failure) {
  co_await Engine::NextFrame();
  bool copied = false;
  try {
    Files::WriteAtomically(destination, AsText(Files::ReadBytes(source)));
    copied = true;
  } catch (const FileError& error) {
    FarmDebugger::LogError("CopyFileFromAssets failed: " + std::string(error.what()));
    // A file of an earlier version would be taken for this one's.
    std::error_code ignored;
    std::filesystem::remove(destination, ignored);
  }
  if (copied && success) success();
  if (!copied && failure) failure();
}

// The archive, then its file list. With `failureEnds` a failed copy counts as ended, for a caller
// that hears only the end: the next copy still runs, and `successResponse` comes last whatever
// happened; otherwise the first failure goes to `failResponse` and nothing more runs. The packaged
// files carry a ".png" ending that the copy drops.
void CopyBoth(const Ref<StreamingAssetsManager>& self, const Action& successResponse,
              const Action& failResponse, bool failureEnds) {
  const Action second = [successResponse] {
    FarmDebugger::Log("filelist Done");
    if (successResponse) successResponse();
  };
  const Action first = [self, second, failResponse, failureEnds] {
    FarmDebugger::Log("first_source Done");
    self->LoadAssets("filelist.json.png", "filelist.json", second,
                     failureEnds ? second : failResponse);
  };
  self->LoadAssets("first_source.wzq.res.png", "first_source.wzq.res", first,
                   failureEnds ? first : failResponse);
}

}  // namespace

void StreamingAssetsManager::CopyFirstExtractAssets2PersistentDataPath(
    const Action& successResponse) {
  HOTFIX(CopyFirstExtractAssets2PersistentDataPath, successResponse);
  CopyBoth(RefTo(this), successResponse, nullptr, true);
}

void StreamingAssetsManager::CopyFirstExtractAssets2PersistentDataPath(
    const Action& successResponse, const Action& failResponse) {
  HOTFIX(CopyFirstExtractAssets2PersistentDataPath, successResponse, failResponse);
  CopyBoth(RefTo(this), successResponse, failResponse, false);
}

void StreamingAssetsManager::LoadAssets(const std::string& srcFilePath,
                                        const std::string& dstFilePath,
                                        const Action& successResponse) {
  HOTFIX(LoadAssets, srcFilePath, dstFilePath, successResponse);
  // A caller that hears only the end hears it after a failure too, once the error is logged.
  LoadAssets(srcFilePath, dstFilePath, successResponse, successResponse);
}

void StreamingAssetsManager::LoadAssets(const std::string& srcFilePath,
                                        const std::string& dstFilePath,
                                        const Action& successResponse, const Action& failResponse) {
  HOTFIX(LoadAssets, srcFilePath, dstFilePath, successResponse, failResponse);
  const std::string source = GetStreamingAssetsPath() + srcFilePath;
  const std::string destination =
      PersistentAssetsManager::One()->get_PersistentSourceSavePath() + "/" + dstFilePath;
  FarmDebugger::Log("CopyFileFromAssets srcFilePath " + source + " dstFilePath " + destination);
  if (!Files::StaysInside(srcFilePath) || !Files::StaysInside(dstFilePath)) {
    FarmDebugger::LogError("CopyFileFromAssets refused a path that leads out of its folder: " +
                           srcFilePath + " -> " + dstFilePath);
    if (failResponse) failResponse();
    return;
  }
  StartRoutine(_LoadAssets(source, destination, successResponse, failResponse));
}

Engine::Routine StreamingAssetsManager::_LoadAssets(std::string srcFilePath,
                                                    std::string dstFilePath, Action successResponse,
                                                    Action failResponse) {
  // The hook runs here, before the routine begins; the routine itself has none.
  HOTFIX(_LoadAssets, srcFilePath, dstFilePath, successResponse, failResponse);
  return CopyFile(std::move(srcFilePath), std::move(dstFilePath), std::move(successResponse),
                  std::move(failResponse));
}

std::string StreamingAssetsManager::GetStreamingAssetsPath() {
  HOTFIX(GetStreamingAssetsPath);
  return Engine::Folders::StreamingAssetsPath() + "/";
}

void StreamingAssetsManager::Dispose() {
  HOTFIX(Dispose);
  MonoSingleton::Dispose();
}
