#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/scene/farm_animator_controller.h"
#include "reflect/annotations.h"

/// What heroes and monsters of the battle scene do alike, written once for both actors: their
/// creation step, the texts of a health change, the folding of skill ids and the effects that
/// each actor instantiates once and replays. Main thread.

/// An effect's wrapper by the effect's template name.
using ActorEffects = std::unordered_map<std::string, Ref<FarmAnimatorController>>;

/// Resets the actor's placement and wraps the animator of its picture (its first child) with
/// `frameCallBack`; none when the picture has no animator.
HOST_ONLY Ref<FarmAnimatorController> PrepareActor(Engine::Component& actor,
                                                   const Callback<void(int)>& frameCallBack);

/// "<color=#33CC00>+3</color>" for a gain, the orange-red colour for 0 and for losses.
HOST_ONLY std::string ChangeBloodText(int value);

/// Skills 5 to 12 share the four effects of skills 1 to 4.
HOST_ONLY int SkillEffectNumber(int skillId);

/// Replays the actor's own instance of the effect, or makes it on first use: it hides itself at
/// the end of the clip `animationName`. The wrapper goes to `callBack` when one is given.
HOST_ONLY void ShowActorEffect(Engine::Component& actor, ActorEffects& effects,
                               const std::string& effectName, const std::string& animationName,
                               const Callback<void(Ref<FarmAnimatorController>)>& callBack);

/// Plants an end-of-clip event on each clip of the table, named with the actor's id.
HOST_ONLY void PlantClipEnds(const Ref<FarmAnimatorController>& picture,
                             const std::vector<std::string>& clips, int id);

/// Freezes the state at `frame`; frame 0 is the last frame of `ownClip`, the actor's own clip of
/// that state.
HOST_ONLY void FreezeActor(const Ref<FarmAnimatorController>& picture, const std::string& state,
                           const std::string& ownClip, int frame, int FPS);

/// True when `frame` is the last frame of `ownClip`.
HOST_ONLY bool ClipDone(const Ref<FarmAnimatorController>& picture, const std::string& ownClip,
                        int frame);

/// What shows a health change on the effect "ZereZaviChangeBloodAn": its text "NumT" reads the
/// value.
HOST_ONLY Callback<void(Ref<FarmAnimatorController>)> ChangeBloodWriter(int value);

/// Lets go of the callbacks by which the actor's wrappers hold the actor.
HOST_ONLY void ReleaseActor(const Ref<FarmAnimatorController>& picture, ActorEffects& effects);
