/*
 * Helpers shared by scene actors: they set up the picture's animator, show effects, freeze or test
 * clips, and drop callbacks at the end. ShowActorEffect fills the caller's effect map when a name
 * is first shown and replays the entry afterwards; ReleaseActor later walks that map. FreezeActor
 * and ClipDone both treat a clip's total frame count as its last frame. A null picture is accepted
 * throughout.
 */
#include "game/scene/actor_parts.h"

#include <glm/gtc/quaternion.hpp>

#include "base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/scene/animator_manager.h"
#include "game/scene/zere_zavi_hero_manager.h"

namespace {

constexpr const char* kEffectState = "show";

void PlayEffect(const Ref<FarmAnimatorController>& effect) { effect->Play(kEffectState, 1, 60, 1); }

}  // namespace

Ref<FarmAnimatorController> PrepareActor(Engine::Component& actor,
                                         const Callback<void(int)>& frameCallBack) {
  const Ref<Engine::Transform> transform = actor.GetTransform();
  transform->SetLocalPosition(glm::vec3(0.0f));
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  transform->SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform->SetLocalScale(glm::vec3(1.0f));
  // The first child is taken as the picture; without children a null goes to CreatAnimator, and a
  // null wrapper is passed on to the caller.
  const Ref<Engine::Transform> picture =
      transform->ChildCount() > 0 ? transform->Child(0) : nullptr;
  const Ref<FarmAnimatorController> wrapper = AnimatorManager::One()->CreatAnimator(picture);
  if (wrapper) wrapper->AddFrameEventCallBack(frameCallBack);
  return wrapper;
}

std::string ChangeBloodText(int value) {
  // 5 is written as +5 in the first colour. Zero and negatives take the second, with the minus
  // coming from to_string.
  if (value > 0) return "<color=#33CC00>+" + std::to_string(value) + "</color>";
  return "<color=#FF5800>" + std::to_string(value) + "</color>";
}

int SkillEffectNumber(int skillId) {
  // Ids 5 to 12 share four effects: 5 and 9 give 1, 8 and 12 give 4. Other ids are their own
  // number.
  if (skillId >= 5 && skillId <= 12) return (skillId - 5) % 4 + 1;
  return skillId;
}

// `effects` has to live inside `actor`: the continuation captures the map by reference and keeps
// only the actor alive.
void ShowActorEffect(Engine::Component& actor, ActorEffects& effects, const std::string& effectName,
                     const std::string& animationName,
                     const Callback<void(Ref<FarmAnimatorController>)>& callBack) {
  const auto found = effects.find(effectName);
  if (found != effects.end() && found->second) {
    // The frame callback set below switches the effect's object off, so a replay must switch it on
    // first.
    found->second->Owner()->SetActive(true);
    PlayEffect(found->second);
    if (callBack) callBack(found->second);
    return;
  }
  // The actor's memory, and so its map, lives while the continuation holds it.
  const Ref<Engine::Component> keep = RefTo(&actor);
  ZereZaviHeroManager::One()->GetEffects(
      effectName, actor.GetTransform(),
      [keep, &effects, effectName, animationName, callBack](const Ref<Engine::SceneObject>& made) {
        const Ref<FarmAnimatorController> effect =
            AnimatorManager::One()->CreatAnimator(made->GetTransform());
        if (!effect) return;
        effects[effectName] = effect;
        effect->AddFrameEventCallBack([made](int) {
          if (made) made->SetActive(false);
        });
        // The event is added before the effect starts, so the first run already has it.
        effect->AddAnimationEvent(animationName, 0);
        PlayEffect(effect);
        if (callBack) callBack(effect);
      });
}

void PlantClipEnds(const Ref<FarmAnimatorController>& picture,
                   const std::vector<std::string>& clips, int id) {
  if (!picture) return;
  for (const std::string& clip : clips) picture->AddAnimationEvent(clip + std::to_string(id), 0);
}

void FreezeActor(const Ref<FarmAnimatorController>& picture, const std::string& state,
                 const std::string& ownClip, int frame, int FPS) {
  if (!picture) return;
  // Frame 0 means the end of `ownClip`: with a total of 24 frames, 0 stops at 24, while 10 stops
  // at 10.
  picture->Stop(state, frame == 0 ? picture->GetAnimationTotalFrame(ownClip) : frame, FPS);
}

bool ClipDone(const Ref<FarmAnimatorController>& picture, const std::string& ownClip, int frame) {
  return picture && frame == picture->GetAnimationTotalFrame(ownClip);
}

Callback<void(Ref<FarmAnimatorController>)> ChangeBloodWriter(int value) {
  // The value is captured by copy, so the writer can run later, once ShowActorEffect has its
  // effect.
  return [value](const Ref<FarmAnimatorController>& effect) {
    const Ref<Engine::SceneObject> number = effect->Owner()->FindChild("NumT");
    if (!number) throw MissingObjectError("ZereZaviChangeBloodAn has no NumT");
    number->GetComponent<Engine::Text>()->text = ChangeBloodText(value);
  };
}

void ReleaseActor(const Ref<FarmAnimatorController>& picture, ActorEffects& effects) {
  // Get() reaches the object itself, so the callback is dropped even where the Ref already tests
  // false. Clearing it also releases what the closure captured, such as the effect's scene object.
  if (picture.Get()) picture.Get()->EventCallBack = nullptr;
  for (auto& [name, effect] : effects) {
    if (effect.Get()) effect.Get()->EventCallBack = nullptr;
  }
}
