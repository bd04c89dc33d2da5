#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/scene/actor_parts.h"
#include "game/scene/farm_animator_controller.h"
#include "reflect/hotfix.h"

/// A hero of the battle scene: an animated picture (the actor's first child) that plays its
/// states on request and tells `anCallBack` when a clip ends, or, in wander mode, chooses its own
/// states and walks inside a move area around obstacle rectangles. A walk of n clip loops is
/// followed by its reverse walk for n loops; walking out of the area steps back and turns round
/// at once. It also shows a blood bar, floating health changes and skill effects. Made by
/// `ZereZaviHeroManager`. Main thread.
class HOTFIXABLE ZereZaviHeroController : public Engine::Component {
 public:
  ZereZaviHeroController() = default;

  /// Places the actor at its parent's origin, wraps its picture's animator and freezes "stand".
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// Plants an end-of-clip event on each of the hero's nine clips.
  void AddAnimationEvent();
  void ShowAN(const std::string& animatorState, int startFrame, int FPS);
  /// `startFrame` 0 is the last frame of the hero's own clip of that state.
  void StopAN(const std::string& animatorState, int startFrame, int FPS);
  void ResetPos(glm::vec3 pos);
  /// 1 faces forward; any other value mirrors the picture.
  void ChangeRotation(int heroType);
  void ChangeScale(glm::vec3 vector3);
  void AddHeroAnCallBack(const Callback<void(std::string)>& _anCallBack);
  void AddBtnListener(const Action& onClickCallBack);
  void ShowBloodBar(int leftBlood, int totalBlood);
  void UnShowBloodBar();
  void ShowChangeBlood(int vlaue);
  void ShowSkill(int skillId);
  void GetEffects(const std::string& effectName, const std::string& AnimationName,
                  const Callback<void(Ref<FarmAnimatorController>)>& callBack);

  /// Starts wander mode; wrong area data is a warning and no wandering.
  void WalkAround(const std::vector<glm::vec2>& _moveArea,
                  const std::optional<std::vector<std::vector<glm::vec2>>>& _obstacleArea,
                  bool randomPos);
  /// Takes the move area (two corners) and the obstacles (two corners each); false, after a
  /// warning, for any other count.
  bool InitArea(const std::vector<glm::vec2>& _moveArea,
                const std::optional<std::vector<std::vector<glm::vec2>>>& _obstacleArea);
  /// Moves to a random point of the move area outside every obstacle; after a bounded number of
  /// draws that all fall in obstacles it gives up with a warning and stays.
  void RandomPos();
  void RandomAn();
  glm::vec2 GetRandomPos();
  bool CheckInMoveArea(glm::vec2 pos);
  bool CheckInObstacleArea(glm::vec2 pos);
  /// Sets the walk speeds of the state; true for a walk.
  bool CheckStateIsWalk(const std::string& state);
  /// The reverse of a walk; "" for any other state.
  std::string GetNextWalkAn(const std::string& state);
  void WalkMove();
  void FrameCallBack(int frame);
  bool CheckCurrentAnDone(int frame);
  void Dispose();

  Ref<FarmAnimatorController> farmAnimatorController;
  std::string currentAnimatorState = "stand";
  int heroID = 0;
  Ref<Engine::SceneObject> heroBloodBar;
  Callback<void(std::string)> anCallBack;
  bool isWalkAround = false;
  std::vector<glm::vec2> moveArea;
  std::optional<std::vector<std::vector<glm::vec2>>> obstacleArea;
  int walkTime = 0;
  int nextWalkTime = 0;
  std::string nextCurrentAnimatorState;
  int speedX = 0;
  int speedY = 0;
  ActorEffects effectDic;
};
