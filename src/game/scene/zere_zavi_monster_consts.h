#pragma once

#include <string>
#include <vector>

/// The states of a monster's state machine and their clips, index for index; a monster's own clip
/// is the clip name followed by its id. The clip constants keep the hero table's names.
class ZereZaviMonsterConsts {
 public:
  static inline const std::string Animator_State_Attack = "attack";
  static inline const std::string Animator_State_Stand = "stand";
  static inline const std::string Animator_State_Hurt = "hurt";
  static inline const std::string Animator_State_Dead = "dead";

  static inline const std::string Animation_Attack_Hero = "Animation_Attack_Monster";
  static inline const std::string Animation_Stand_Hero = "Animation_Stand_Monster";
  static inline const std::string Animation_Hurt_Hero = "Animation_Hurt_Monster";
  static inline const std::string Animation_Dead_Hero = "Animation_Dead_Monster";

  static inline const std::vector<std::string> Animator_State_Arr = {
      Animator_State_Attack, Animator_State_Stand, Animator_State_Hurt, Animator_State_Dead};
  static inline const std::vector<std::string> Animation_Arr = {
      Animation_Attack_Hero, Animation_Stand_Hero, Animation_Hurt_Hero, Animation_Dead_Hero};

  /// The clip of a state; "" for a state not in the table.
  static std::string GetAnimationByState(const std::string& state);
};
