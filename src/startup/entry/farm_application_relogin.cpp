// The facade's fresh sign-in, defined beside the core component whose start screen it builds
// again.
#include "core/assets/persistent_assets_manager.h"
#include "core/facade/farm_application.h"
#include "startup/account/kavo_farm_pelk_login_manager.h"
#include "startup/entry/core.h"

void FarmApplication::ReLogin() {
  HOTFIX(ReLogin);
  const Ref<PersistentAssetsManager> store = PersistentAssetsManager::One();
  store->SetAppData("PolicyLimit", "");
  store->SetAppData("friendLimit", "");
  store->SetAppData("rankLimit", "");
  KavoFarmPelkLoginManager::One()->Logout();
  const Ref<Core> core = get_moduleManager()->getModule<Core>();
  if (!core) throw MissingObjectError("ReLogin needs the core component, which is not registered");
  core->LoadLoginLoadingView();
}
