#pragma once

#include <string>

#include "reflect/object.h"
#include "sdk/cloud/porvin/porvin_interfaces.h"

/// What the version-update service asks of the game: its three folders below the persistent-data
/// folder, the stored resource version, the running application version and the signed-in user's
/// id. Owned by the game-side update manager; main thread only.
class KavoFarmPorvinDateInterface : public Object, public Nimbra::Porvin::PorvinDateInterface {
 public:
  std::string GetUpdateTempPath() override;
  std::string GetUpdateSourceSavePath() override;
  /// The cached user id; while it is empty, the stored "openid", kept once it is set.
  std::string GetUserDateString() override;
  std::string GetCurrentSourceVersion() override;
  /// The running application version, stored as "currentAppVersion" when that differs.
  std::string GetCurrentProgramVersion() override;
  std::string GetUpdateHelvarPath() override;

  std::string userID;
};
