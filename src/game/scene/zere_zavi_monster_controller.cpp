/*
 * Plays a monster's states on request and reports clip ends, with no movement of its own. `ShowAN`
 * and `StopAN` record `currentAnimatorState`, and `FrameCallBack` uses it with `monsterID` to
 * recognise the end of the right clip before telling `anCallBack`. The animator wrapper made in
 * `OnCreate` and the effects in `effectDic` are released together in `OnDestroy`.
 */
#include "game/scene/zere_zavi_monster_controller.h"

#include "game/scene/zere_zavi_monster_consts.h"

namespace {

using Consts = ZereZaviMonsterConsts;

// The actor's own clip of a state: the table's clip name followed by the actor's id.
std::string OwnClip(const std::string& state, int id) {
  return Consts::GetAnimationByState(state) + std::to_string(id);
}

}  // namespace

void ZereZaviMonsterController::OnCreate() {
  HOTFIX(OnCreate);
  effectDic.clear();
  const Ref<ZereZaviMonsterController> self = RefTo(this);
  // Must come before `StopAN`, which passes this wrapper on to be frozen.
  farmAnimatorController = PrepareActor(*this, [self](int frame) { self->FrameCallBack(frame); });
  StopAN(Consts::Animator_State_Stand, 1, 60);
}

void ZereZaviMonsterController::OnDestroy() {
  HOTFIX(OnDestroy);
  ReleaseActor(farmAnimatorController, effectDic);
}

// Needs the wrapper from `OnCreate` and the final `monsterID`, which is part of each clip name.
void ZereZaviMonsterController::AddAnimationEvent() {
  HOTFIX(AddAnimationEvent);
  PlantClipEnds(farmAnimatorController, Consts::Animation_Arr, monsterID);
}

void ZereZaviMonsterController::ShowAN(const std::string& animatorState, int startFrame, int FPS) {
  HOTFIX(ShowAN, animatorState, startFrame, FPS);
  // Set even without an animator, so the recorded state is always the last one requested.
  currentAnimatorState = animatorState;
  if (farmAnimatorController) farmAnimatorController->Play(animatorState, startFrame, FPS, 1);
}

void ZereZaviMonsterController::StopAN(const std::string& animatorState, int startFrame, int FPS) {
  HOTFIX(StopAN, animatorState, startFrame, FPS);
  currentAnimatorState = animatorState;
  FreezeActor(farmAnimatorController, animatorState, OwnClip(animatorState, monsterID), startFrame,
              FPS);
}

// Accepts the type and leaves the picture as it is.
void ZereZaviMonsterController::ChangeRotation(int heroType) { HOTFIX(ChangeRotation, heroType); }

// Holds a single callback; a new one replaces the old.
void ZereZaviMonsterController::AddHeroAnCallBack(const Callback<void(std::string)>& _anCallBack) {
  HOTFIX(AddHeroAnCallBack, _anCallBack);
  anCallBack = _anCallBack;
}

void ZereZaviMonsterController::ShowChangeBlood(int vlaue) {
  HOTFIX(ShowChangeBlood, vlaue);
  GetEffects("ZereZaviChangeBloodAn", "BloodChangeAnimation", ChangeBloodWriter(vlaue));
}

// Effect number 2 gives the effect "hero_skill_2" and the clip "animation_hero_skill_2", the same
// names that heroes use.
void ZereZaviMonsterController::ShowSkill(int skillId) {
  HOTFIX(ShowSkill, skillId);
  const std::string n = std::to_string(SkillEffectNumber(skillId));
  GetEffects("hero_skill_" + n, "animation_hero_skill_" + n, nullptr);
}

void ZereZaviMonsterController::GetEffects(
    const std::string& effectName, const std::string& AnimationName,
    const Callback<void(Ref<FarmAnimatorController>)>& callBack) {
  HOTFIX(GetEffects, effectName, AnimationName, callBack);
  ShowActorEffect(*this, effectDic, effectName, AnimationName, callBack);
}

void ZereZaviMonsterController::FrameCallBack(int frame) {
  HOTFIX(FrameCallBack, frame);
  // The callback takes the state by value, so it may request another state without changing the
  // name it was given.
  if (CheckCurrentAnDone(frame) && anCallBack) anCallBack(currentAnimatorState);
}

bool ZereZaviMonsterController::CheckCurrentAnDone(int frame) {
  HOTFIX(CheckCurrentAnDone, frame);
  return ClipDone(farmAnimatorController, OwnClip(currentAnimatorState, monsterID), frame);
}

void ZereZaviMonsterController::Dispose() {
  HOTFIX(Dispose);
  Owner()->Destroy();
}
