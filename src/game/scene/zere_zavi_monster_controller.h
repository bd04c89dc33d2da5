#pragma once

#include <string>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/scene/actor_parts.h"
#include "game/scene/farm_animator_controller.h"
#include "reflect/hotfix.h"

/// A monster of the battle scene: the hero's twin without walking, blood bar, button or scale.
/// It plays its four states on request, tells `anCallBack` when a clip ends and shows health
/// changes and skill effects. Made by `ZereZaviHeroManager`. Main thread.
class HOTFIXABLE ZereZaviMonsterController : public Engine::Component {
 public:
  ZereZaviMonsterController() = default;

  /// Places the actor at its parent's origin, wraps its picture's animator and freezes "stand".
  void OnCreate() override;
  void OnDestroy() override;

  /// Plants an end-of-clip event on each of the monster's four clips.
  void AddAnimationEvent();
  void ShowAN(const std::string& animatorState, int startFrame, int FPS);
  /// `startFrame` 0 is the last frame of the monster's own clip of that state.
  void StopAN(const std::string& animatorState, int startFrame, int FPS);
  /// Monsters face one way only; the picture stays as it is.
  void ChangeRotation(int heroType);
  void AddHeroAnCallBack(const Callback<void(std::string)>& _anCallBack);
  void ShowChangeBlood(int vlaue);
  void ShowSkill(int skillId);
  void GetEffects(const std::string& effectName, const std::string& AnimationName,
                  const Callback<void(Ref<FarmAnimatorController>)>& callBack);
  void FrameCallBack(int frame);
  bool CheckCurrentAnDone(int frame);
  void Dispose();

  Ref<FarmAnimatorController> farmAnimatorController;
  std::string currentAnimatorState = "stand";
  int monsterID = 0;
  Callback<void(std::string)> anCallBack;
  ActorEffects effectDic;
};
