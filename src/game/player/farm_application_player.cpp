// The facade's accessor of the player cache, defined beside its target so that the facade's own
// files stay below the game's.
#include "core/facade/farm_application.h"
#include "game/player/player_head_and_name_manager.h"

Ref<Engine::Component> FarmApplication::get_playerHeadAndNameManager() {
  HOTFIX(get_playerHeadAndNameManager);
  return PlayerHeadAndNameManager::One();
}
