/*
 * Plays one hero's states and, in wander mode, moves it about. A state request records
 * `currentAnimatorState` and goes to the animator wrapper, whose frame callback returns through
 * `FrameCallBack`; there the state and `heroID` name the clip whose end is awaited. While
 * wandering, such an end uses up one loop of `walkTime` or makes `RandomAn` choose the next state,
 * and `OnFrame` moves the actor by the speeds chosen with that state. Otherwise the end goes to
 * `anCallBack`. `InitArea` has to accept a move area before a random position can be drawn.
 */
#include "game/scene/zere_zavi_hero_controller.h"

#include <algorithm>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "core/assets/asset_manager.h"
#include "core/facade/farm_application.h"
#include "core/services/farm_debugger.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene/zere_zavi_hero_consts.h"
#include "game/ui/prefabs_manager.h"

namespace {

using Consts = ZereZaviHeroConsts;

// An obstacle that covers the whole move area would keep `RandomPos` drawing for ever.
constexpr int kMaxPositionDraws = 1000;

struct Walk {
  const std::string& state;
  int speedX;
  int speedY;
  const std::string& reverse;
};

// Each reverse negates both speeds of its walk: WalkRight (1, -1) is undone by BackWalkLeft (-1,
// 1). The pairing works both ways, so an added walk needs its opposite in the table too.
const Walk kWalks[] = {
    {Consts::Animator_State_WalkRight, 1, -1, Consts::Animator_State_BackWalkLeft},
    {Consts::Animator_State_WalkLeft, -1, -1, Consts::Animator_State_BackWalkRight},
    {Consts::Animator_State_BackWalkRight, 1, 1, Consts::Animator_State_WalkLeft},
    {Consts::Animator_State_BackWalkLeft, -1, 1, Consts::Animator_State_WalkRight},
};

// Null means that the state is not a walk; callers take that as speed zero and no reverse.
const Walk* WalkOf(const std::string& state) {
  for (const Walk& walk : kWalks) {
    if (walk.state == state) return &walk;
  }
  return nullptr;
}

// The corners may come in any order: (0, 10) and (10, 0) give low (0, 0) and high (10, 10). The
// comparison is strict, so a point on the edge counts as outside.
bool Inside(glm::vec2 pos, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 low = glm::min(a, b);
  const glm::vec2 high = glm::max(a, b);
  return pos.x > low.x && pos.x < high.x && pos.y > low.y && pos.y < high.y;
}

// A null object is reported by the same exception as a missing child.
Ref<Engine::Component> PartOf(const Ref<Engine::SceneObject>& object, const char* child,
                              const char* type) {
  const Ref<Engine::SceneObject> found = object ? object->FindChild(child) : nullptr;
  if (!found) throw MissingObjectError(std::string("the blood bar has no ") + child);
  return found->GetComponent(type);
}

// The actor's own clip of a state: the table's clip name followed by the actor's id.
std::string OwnClip(const std::string& state, int id) {
  return Consts::GetAnimationByState(state) + std::to_string(id);
}

}  // namespace

// `PrepareActor` comes first because `StopAN` hands the wrapper it returns to `FreezeActor`.
void ZereZaviHeroController::OnCreate() {
  HOTFIX(OnCreate);
  effectDic.clear();
  const Ref<ZereZaviHeroController> self = RefTo(this);
  farmAnimatorController = PrepareActor(*this, [self](int frame) { self->FrameCallBack(frame); });
  StopAN(Consts::Animator_State_Stand, 1, 60);
}

void ZereZaviHeroController::OnFrame() {
  HOTFIX(OnFrame);
  WalkMove();
}

void ZereZaviHeroController::OnDestroy() {
  HOTFIX(OnDestroy);
  ReleaseActor(farmAnimatorController, effectDic);
}

// The clip names carry `heroID`, so the id must be set before this call.
void ZereZaviHeroController::AddAnimationEvent() {
  HOTFIX(AddAnimationEvent);
  PlantClipEnds(farmAnimatorController, Consts::Animation_Arr, heroID);
}

// The state is recorded even when there is no animator, since `CheckCurrentAnDone` derives the
// awaited clip from it.
void ZereZaviHeroController::ShowAN(const std::string& animatorState, int startFrame, int FPS) {
  HOTFIX(ShowAN, animatorState, startFrame, FPS);
  currentAnimatorState = animatorState;
  if (farmAnimatorController) farmAnimatorController->Play(animatorState, startFrame, FPS, 1);
}

void ZereZaviHeroController::StopAN(const std::string& animatorState, int startFrame, int FPS) {
  HOTFIX(StopAN, animatorState, startFrame, FPS);
  currentAnimatorState = animatorState;
  FreezeActor(farmAnimatorController, animatorState, OwnClip(animatorState, heroID), startFrame,
              FPS);
}

void ZereZaviHeroController::ResetPos(glm::vec3 pos) {
  HOTFIX(ResetPos, pos);
  GetTransform()->SetLocalPosition(pos);
}

// Turns only the picture, half a circle about the y axis. The blood bar hangs on the actor itself
// and so is not mirrored with it.
void ZereZaviHeroController::ChangeRotation(int heroType) {
  HOTFIX(ChangeRotation, heroType);
  const float angle = heroType == 1 ? 0.0f : std::numbers::pi_v<float>;
  GetTransform()->Child(0)->SetLocalRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)));
}

void ZereZaviHeroController::ChangeScale(glm::vec3 vector3) {
  HOTFIX(ChangeScale, vector3);
  GetTransform()->Child(0)->SetLocalScale(vector3);
}

// Replaces the earlier callback. It is not called while the hero wanders, because `FrameCallBack`
// then returns before reaching it.
void ZereZaviHeroController::AddHeroAnCallBack(const Callback<void(std::string)>& _anCallBack) {
  HOTFIX(AddHeroAnCallBack, _anCallBack);
  anCallBack = _anCallBack;
}

void ZereZaviHeroController::AddBtnListener(const Action& onClickCallBack) {
  HOTFIX(AddBtnListener, onClickCallBack);
  // The component is added only when absent, so repeated calls do not pile up buttons.
  if (!Owner()->GetComponent<Engine::Button>()) Owner()->AddComponent<Engine::Button>();
  FarmApplication::One()->AddBtnListener(GetTransform(), onClickCallBack, false, nullptr, 1);
}

// The bar is made on the first call and reused afterwards, also after `UnShowBloodBar`, which only
// hides it. With 30 of 120 left the fill is 0.25 and the text "30/120".
void ZereZaviHeroController::ShowBloodBar(int leftBlood, int totalBlood) {
  HOTFIX(ShowBloodBar, leftBlood, totalBlood);
  if (!heroBloodBar) {
    const Ref<Engine::Template> bar =
        AssetManager::One()->LoadAssetTemplate("manapoolmainscene#MainViewHeroBloodBar");
    if (!bar) {
      FarmDebugger::LogWarning("no blood bar manapoolmainscene#MainViewHeroBloodBar");
      // Nothing has been kept at this point, so the next call tries the load again.
      return;
    }
    heroBloodBar = PrefabsManager::One()->NewCell(bar, bar->Name(), GetTransform(), 1);
    // Templates cannot name an image's kind, so the bar's fill is made one here.
    const Ref<Engine::Image> fill =
        PartOf(heroBloodBar, "MaskProgress", "Image").As<Engine::Image>();
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
  }
  heroBloodBar->GetTransform()->SetLocalPosition(glm::vec3(0, 80, 0));
  // An empty total shows an empty bar rather than a fill of infinity or nothing.
  const float fill =
      totalBlood == 0 ? 0.0f : static_cast<float>(leftBlood) / static_cast<float>(totalBlood);
  PartOf(heroBloodBar, "MaskProgress", "Image").As<Engine::Image>()->fillAmount = fill;
  PartOf(heroBloodBar, "TextTili", "Text").As<Engine::Text>()->text =
      std::to_string(leftBlood) + "/" + std::to_string(totalBlood);
  heroBloodBar->SetActive(true);
}

void ZereZaviHeroController::UnShowBloodBar() {
  HOTFIX(UnShowBloodBar);
  if (heroBloodBar) heroBloodBar->SetActive(false);
}

// The writer is passed as the callback that receives the effect's animator wrapper.
void ZereZaviHeroController::ShowChangeBlood(int vlaue) {
  HOTFIX(ShowChangeBlood, vlaue);
  GetEffects("ZereZaviChangeBloodAn", "BloodChangeAnimation", ChangeBloodWriter(vlaue));
}

// The skill id is first mapped to an effect number; number 3 gives the effect "hero_skill_3" and
// the clip "animation_hero_skill_3".
void ZereZaviHeroController::ShowSkill(int skillId) {
  HOTFIX(ShowSkill, skillId);
  const std::string n = std::to_string(SkillEffectNumber(skillId));
  GetEffects("hero_skill_" + n, "animation_hero_skill_" + n, nullptr);
}

// `effectDic` is handed over so that `OnDestroy` can release it together with the animator.
void ZereZaviHeroController::GetEffects(
    const std::string& effectName, const std::string& AnimationName,
    const Callback<void(Ref<FarmAnimatorController>)>& callBack) {
  HOTFIX(GetEffects, effectName, AnimationName, callBack);
  ShowActorEffect(*this, effectDic, effectName, AnimationName, callBack);
}

void ZereZaviHeroController::WalkAround(
    const std::vector<glm::vec2>& _moveArea,
    const std::optional<std::vector<std::vector<glm::vec2>>>& _obstacleArea, bool randomPos) {
  HOTFIX(WalkAround, _moveArea, _obstacleArea, randomPos);
  // On refused data the hero keeps its earlier areas and mode. The areas must be stored before
  // `RandomPos`, which throws without them.
  if (!InitArea(_moveArea, _obstacleArea)) return;
  if (randomPos) RandomPos();
  RandomAn();
  isWalkAround = true;
}

// Both arguments are checked in full before either is stored, so a failure leaves no half-changed
// areas. No obstacle value and an empty list both mean that nothing is in the way.
bool ZereZaviHeroController::InitArea(
    const std::vector<glm::vec2>& _moveArea,
    const std::optional<std::vector<std::vector<glm::vec2>>>& _obstacleArea) {
  HOTFIX(InitArea, _moveArea, _obstacleArea);
  if (_moveArea.size() != 2) {
    FarmDebugger::LogWarning("_moveArea 数量不正确！");
    return false;
  }
  if (_obstacleArea) {
    for (const std::vector<glm::vec2>& obstacle : *_obstacleArea) {
      if (obstacle.size() != 2) {
        FarmDebugger::LogWarning("_obstacleArea 数量不正确！");
        return false;
      }
    }
  }
  moveArea = _moveArea;
  obstacleArea = _obstacleArea;
  return true;
}

void ZereZaviHeroController::RandomPos() {
  HOTFIX(RandomPos);
  for (int draw = 0; draw < kMaxPositionDraws; ++draw) {
    const glm::vec2 pos = GetRandomPos();
    if (CheckInObstacleArea(pos)) continue;
    GetTransform()->SetLocalPosition(glm::vec3(pos, 0));
    return;
  }
  FarmDebugger::LogWarning(Owner()->Name() + ": no free point in the move area");
}

// Either starts the stored reverse of the last walk or draws a new state. If WalkRight is drawn
// with 3 loops, BackWalkLeft is stored with 3 as well; the next call plays it and empties the
// store, and the call after that draws again.
void ZereZaviHeroController::RandomAn() {
  HOTFIX(RandomAn);
  std::string state;
  if (!nextCurrentAnimatorState.empty()) {
    walkTime = nextWalkTime;
    state = nextCurrentAnimatorState;
    nextCurrentAnimatorState = "";
    nextWalkTime = 0;
    // Called only for the speeds it sets; a stored state is known to be a walk.
    CheckStateIsWalk(state);
  } else {
    // Hurt and dead are drawn again, so neither turns up by chance during wandering.
    do {
      state = Consts::Animator_State_Arr[Engine::Random::Int(0, 8)];
    } while (state == Consts::Animator_State_Hurt || state == Consts::Animator_State_Dead);
    if (CheckStateIsWalk(state)) {
      walkTime = nextWalkTime = Engine::Random::Int(1, 5);
      nextCurrentAnimatorState = GetNextWalkAn(state);
    } else {
      // Zero stops `WalkMove` and lets the first clip end choose the next state.
      walkTime = 0;
    }
  }
  ShowAN(state, 1, 60);
}

glm::vec2 ZereZaviHeroController::GetRandomPos() {
  HOTFIX(GetRandomPos);
  // Happens when no `InitArea` call has succeeded yet.
  if (moveArea.size() != 2) throw ArgumentError(Owner()->Name() + " has no move area");
  const glm::vec2 low = glm::min(moveArea[0], moveArea[1]);
  const glm::vec2 high = glm::max(moveArea[0], moveArea[1]);
  return {Engine::Random::Float(low.x, high.x), Engine::Random::Float(low.y, high.y)};
}

bool ZereZaviHeroController::CheckInMoveArea(glm::vec2 pos) {
  HOTFIX(CheckInMoveArea, pos);
  return moveArea.size() == 2 && Inside(pos, moveArea[0], moveArea[1]);
}

bool ZereZaviHeroController::CheckInObstacleArea(glm::vec2 pos) {
  HOTFIX(CheckInObstacleArea, pos);
  if (!obstacleArea) return false;
  return std::any_of(obstacleArea->begin(), obstacleArea->end(),
                     [pos](const std::vector<glm::vec2>& box) {
                       return box.size() == 2 && Inside(pos, box[0], box[1]);
                     });
}

// Writes the speeds for any state, so leaving a walk also resets them to zero.
bool ZereZaviHeroController::CheckStateIsWalk(const std::string& state) {
  HOTFIX(CheckStateIsWalk, state);
  const Walk* walk = WalkOf(state);
  speedX = walk ? walk->speedX : 0;
  speedY = walk ? walk->speedY : 0;
  return walk != nullptr;
}

std::string ZereZaviHeroController::GetNextWalkAn(const std::string& state) {
  HOTFIX(GetNextWalkAn, state);
  const Walk* walk = WalkOf(state);
  return walk ? walk->reverse : "";
}

// Tests where the actor is now, not where the step would lead, so it can stand just outside for
// one frame. Walking right in an area that ends at x 650, it goes from 649 to 650, which is
// outside, and the next frame puts it back at 644.
void ZereZaviHeroController::WalkMove() {
  HOTFIX(WalkMove);
  if (walkTime <= 0) return;
  const Ref<Engine::Transform> transform = GetTransform();
  const glm::vec3 position = transform->LocalPosition();
  const glm::vec3 step(speedX, speedY, 0);
  if (CheckInMoveArea(glm::vec2(position)) && !CheckInObstacleArea(glm::vec2(position))) {
    transform->SetLocalPosition(position + step);
    return;
  }
  // Six steps back along the track bring the actor clear of the edge it crossed; otherwise the
  // next frame could find it outside again.
  transform->SetLocalPosition(position - 6.0f * step);
  // On the outward leg this starts the stored reverse walk; on the return leg nothing is stored
  // and a new state is drawn.
  RandomAn();
}

void ZereZaviHeroController::FrameCallBack(int frame) {
  HOTFIX(FrameCallBack, frame);
  if (!CheckCurrentAnDone(frame)) return;
  if (isWalkAround) {
    // The last loop is caught at 1 and not at 0. A `walkTime` of 3 goes to 2 and then 1 at the
    // first two ends, and the third end changes the state, which makes three loops.
    if (walkTime < 2) {
      RandomAn();
    } else {
      --walkTime;
    }
    return;
  }
  if (anCallBack) anCallBack(currentAnimatorState);
}

// The awaited clip follows `currentAnimatorState`, so a state change also changes which clip end
// counts.
bool ZereZaviHeroController::CheckCurrentAnDone(int frame) {
  HOTFIX(CheckCurrentAnDone, frame);
  return ClipDone(farmAnimatorController, OwnClip(currentAnimatorState, heroID), frame);
}

void ZereZaviHeroController::Dispose() {
  HOTFIX(Dispose);
  Owner()->Destroy();
}
