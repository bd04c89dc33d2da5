#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/callback.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweener.h"

/// Where tweens are made and found. Every tween made here is moved by the engine in the animation
/// phase of each frame until it is killed; the engine holds it meanwhile. Main thread only.
namespace Engine {

class Tweens {
 public:
  /// A tween of a number from the getter's value to `endValue` over `duration` seconds.
  static Ref<Tweener> To(Callback<float()> getter, Callback<void(float)> setter, float endValue,
                         float duration);
  static Ref<Tweener> ToVector2(Callback<glm::vec2()> getter, Callback<void(glm::vec2)> setter,
                                glm::vec2 endValue, float duration);
  static Ref<Tweener> ToVector3(Callback<glm::vec3()> getter, Callback<void(glm::vec3)> setter,
                                glm::vec3 endValue, float duration);
  /// An empty sequence, playing.
  static Ref<Sequence> MakeSequence();

  /// Kills the tweens of that target, or of that id; gives how many.
  static int Kill(Ref<Object> target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  /// How many tweens are alive (playing or paused), sequenced ones not counted.
  static int TotalActiveTweens();

  /// Moves every tween by that much time; the engine does it each frame.
  static void ManualUpdate(float deltaTime, float unscaledDeltaTime);

  /// The ease of new tweeners.
  inline static Ease defaultEaseType = Ease::OutQuad;

  /// Ends every tween without its callbacks. The engine's stop does: a tween's getter and setter
  /// belong to the scene that goes, and would otherwise run again in the next engine's frames.
  HOST_ONLY static void Forget();

  /// Has the engine move a tween made elsewhere.
  HOST_ONLY static void Track(const Ref<Tween>& tween);
  HOST_ONLY static Ref<Tweener> Make(Tweener::Getter getter, Tweener::Setter setter,
                                     glm::vec4 endValue, int size, float duration);
};

}  // namespace Engine
