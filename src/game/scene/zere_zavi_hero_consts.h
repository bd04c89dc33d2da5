/*
 * Holds the names by which a hero's states and clips are addressed, and pairs them through two
 * parallel tables. `GetAnimationByState` finds the state in the first and reads the second at the
 * same index, so the tables have to keep the same length and order.
 */
#pragma once

#include <string>
#include <vector>

/// The states of a hero's state machine and the clips they play, index for index. A hero's own
/// clip is the clip name followed by its id ("Animation_Dead_Hero" and 12 for hero 12).
class ZereZaviHeroConsts {
 public:
  // Inline members give the program one copy of each text, however many sources include the
  // header. The texts stand before the tables because they are initialised in order of declaration
  // and the tables copy them.
  static inline const std::string Animator_State_Attack = "attack";
  static inline const std::string Animator_State_Stand = "stand";
  static inline const std::string Animator_State_Idle = "idle";
  static inline const std::string Animator_State_Hurt = "hurt";
  static inline const std::string Animator_State_Dead = "dead";
  static inline const std::string Animator_State_WalkRight = "walkRight";
  static inline const std::string Animator_State_WalkLeft = "walkLeft";
  static inline const std::string Animator_State_BackWalkRight = "backWalkRight";
  static inline const std::string Animator_State_BackWalkLeft = "backWalkLeft";

  static inline const std::string Animation_Attack_Hero = "Animation_Attack_Hero";
  static inline const std::string Animation_Stand_Hero = "Animation_Stand_Hero";
  static inline const std::string Animation_Idle_Hero = "Animation_Idle_Hero";
  static inline const std::string Animation_Hurt_Hero = "Animation_Hurt_Hero";
  static inline const std::string Animation_Dead_Hero = "Animation_Dead_Hero";
  static inline const std::string Animation_WalkRight_Hero = "Animation_WalkRight_Hero";
  static inline const std::string Animation_WalkLeft_Hero = "Animation_WalkLeft_Hero";
  static inline const std::string Animation_BackWalkRight_Hero = "Animation_BackWalkRight_Hero";
  static inline const std::string Animation_BackWalkLeft_Hero = "Animation_BackWalkLeft_Hero";

  static inline const std::vector<std::string> Animator_State_Arr = {
      Animator_State_Attack,   Animator_State_Stand,         Animator_State_Idle,
      Animator_State_Hurt,     Animator_State_Dead,          Animator_State_WalkRight,
      Animator_State_WalkLeft, Animator_State_BackWalkRight, Animator_State_BackWalkLeft};
  // Index 4 is "dead" above and `Animation_Dead_Hero` here, so looking up "dead" gives that name
  // without an id. A state added to one table needs its clip at the same place in the other.
  static inline const std::vector<std::string> Animation_Arr = {
      Animation_Attack_Hero,   Animation_Stand_Hero,         Animation_Idle_Hero,
      Animation_Hurt_Hero,     Animation_Dead_Hero,          Animation_WalkRight_Hero,
      Animation_WalkLeft_Hero, Animation_BackWalkRight_Hero, Animation_BackWalkLeft_Hero};

  /// The clip of a state; "" for a state not in the table.
  static std::string GetAnimationByState(const std::string& state);
};
