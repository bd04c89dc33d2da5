/*
 * Finds a state's position in one table and returns the clip at that position in the other, for
 * heroes and monsters alike.
 */
#include <cstddef>

#include "game/scene/zere_zavi_hero_consts.h"
#include "game/scene/zere_zavi_monster_consts.h"

namespace {

std::string ClipOf(const std::vector<std::string>& states, const std::vector<std::string>& clips,
                   const std::string& state) {
  for (std::size_t i = 0; i < states.size(); ++i) {
    // `clips` must be at least as long as `states`, as the index is not checked against it.
    if (states[i] == state) return clips[i];
  }
  return "";
}

}  // namespace

std::string ZereZaviHeroConsts::GetAnimationByState(const std::string& state) {
  return ClipOf(Animator_State_Arr, Animation_Arr, state);
}

std::string ZereZaviMonsterConsts::GetAnimationByState(const std::string& state) {
  return ClipOf(Animator_State_Arr, Animation_Arr, state);
}
