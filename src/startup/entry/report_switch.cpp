/*
 * Decides whether the log viewer is wanted and brings it out from under its owner.
 */
#include "startup/entry/report_switch.h"

#include "core/assets/persistent_assets_manager.h"
#include "core/facade/farm_application.h"

namespace ReportSwitch {

bool WantsReport() {
  return FarmApplication::One()->CheckDebugApp() ||
         PersistentAssetsManager::One()->GetAppData("ShowReport") == "1";
}

void ShowReporterOf(const Ref<Engine::SceneObject>& owner) {
  const Ref<Engine::SceneObject> reporter = owner->FindChild("Reporter");
  if (!reporter) throw MissingObjectError(owner->Name() + " has no child Reporter");
  // After this move the viewer is no longer the owner's child, so a second call throws.
  reporter->SetParent(nullptr);
  reporter->SetActive(true);
}

}  // namespace ReportSwitch
