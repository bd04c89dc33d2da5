#pragma once

#include <string>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "engine/scene/routine.h"
#include "reflect/hotfix.h"

/// The first-run copy of the packaged resource archive and its file list from the streaming-assets
/// folder into the resource folder of the version-update service. Each copy is a routine on this
/// component. A copy that fails is logged as an error and leaves no destination file behind, not
/// even one from an earlier run. The two-callback forms then call the failure callback and never
/// the success callback; the one-callback forms, whose callback only hears the end, call it all
/// the same, and the first-run copy goes on to the file list. Main thread only.
class HOTFIXABLE StreamingAssetsManager : public RuvuZuve::MonoSingleton<StreamingAssetsManager> {
 public:
  void CopyFirstExtractAssets2PersistentDataPath(const Action& successResponse);
  void CopyFirstExtractAssets2PersistentDataPath(const Action& successResponse,
                                                 const Action& failResponse);

  /// Copies the streaming-assets file `srcFilePath` to `dstFilePath` in the resource folder.
  void LoadAssets(const std::string& srcFilePath, const std::string& dstFilePath,
                  const Action& successResponse);
  void LoadAssets(const std::string& srcFilePath, const std::string& dstFilePath,
                  const Action& successResponse, const Action& failResponse);

  /// The routine of one copy, with full paths.
  Engine::Routine _LoadAssets(std::string srcFilePath, std::string dstFilePath,
                              Action successResponse, Action failResponse);

  std::string GetStreamingAssetsPath();

  void Dispose() override;
};
