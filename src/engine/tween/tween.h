#pragma once

#include <string>

#include "base/callback.h"
#include "engine/tween/sequence_item.h"
#include "engine/tween/tween_types.h"

/// A change over time: a tweener moves one value, a sequence moves tweens along a timeline. A
/// tween plays once it is made, after its delay, for its loops, and is killed when it completes
/// (unless told otherwise). The engine moves every playing tween in the animation phase of each
/// frame by the game's delta time (or the real one, with `SetUpdate(true)`).
///
/// A tween with a target ends quietly, without any further callback, as soon as that target is
/// destroyed. Callbacks run on the main thread; one that fails is logged and the tween goes on.
/// Whatever a callback creates, destroys, kills or moves (this tween too) is safe.
namespace Engine {

class TweenParams;

class Tween : public SequenceItem {
 public:
  Ref<Tween> SetDelay(float seconds);
  /// -1 loops for ever.
  Ref<Tween> SetLoops(int loops, LoopType loopType = LoopType::Restart);
  Ref<Tween> SetEase(Ease ease);
  Ref<Tween> SetTarget(Ref<Object> target);
  Ref<Tween> SetId(const std::string& id);
  Ref<Tween> SetUpdate(bool ignoreTimeScale);
  Ref<Tween> SetAutoKill(bool autoKill);
  Ref<Tween> SetAs(const Ref<TweenParams>& params);
  Ref<Tween> OnStart(Action action);
  Ref<Tween> OnUpdate(Action action);
  Ref<Tween> OnStepComplete(Action action);
  Ref<Tween> OnComplete(Action action);
  Ref<Tween> OnKill(Action action);

  void Play();
  void Pause();
  /// Back to the start, delay included, and playing.
  void Restart();
  /// Jumps to the end (of the last loop) and completes; not for endless loops.
  void Complete();
  /// Ends the tween; with `complete` it first jumps to the end.
  void Kill(bool complete = false);
  /// Moves to a time after the delay, loops included.
  void Goto(float position, bool andPlay = false);

  /// False once killed.
  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool IsComplete() const { return complete_; }
  TweenType GetTweenType() const { return type_; }
  Ref<Object> Target() const { return target_; }
  const std::string& Id() const { return id_; }
  int Loops() const { return loops_; }
  int CompletedLoops() const;
  float Delay() const { return delay_; }
  /// One loop, or all of them (-1 for endless ones).
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;

  /// Multiplies the time that reaches this tween.
  float timeScale = 1.0f;

  /// Moves the tween by a frame's time; the engine calls it.
  HOST_ONLY void Advance(float deltaTime, float unscaledDeltaTime);
  /// Places a sequenced tween at a time of its own, delay included.
  HOST_ONLY void PlaceInSequence(float time);
  /// The time it takes in a sequence: delay and loops, an endless one counting once.
  HOST_ONLY float SequencedDuration() const;
  /// Killed quietly when its target went.
  HOST_ONLY bool TargetGone() const { return hasTarget_ && !target_; }
  /// Back to the start of the first loop, for a sequence that plays it again.
  HOST_ONLY void Rewind();
  /// Ends without a callback.
  HOST_ONLY void KillQuietly();

 protected:
  explicit Tween(TweenType type) : type_(type) {}

  /// Applies the tween at `time` of the loop `loop` (from 0), 0 <= time <= one loop's duration.
  virtual void ApplyAt(float time, int loop, bool loopStarted) = 0;
  virtual float LoopDuration() const = 0;
  /// Kills what it is made of, for a sequence.
  virtual void KillInner() {}

  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;

 private:
  void Run(const Action& action, const char* name);
  void MoveTo(float time);

  TweenType type_;
  Ref<Object> target_;
  bool hasTarget_ = false;
  std::string id_;
  float delay_ = 0;
  float delayElapsed_ = 0;
  int loops_ = 1;
  float elapsed_ = 0;
  int lastLoop_ = -1;
  bool freshLoop_ = true;
  bool active_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool autoKill_ = true;
  bool ignoreTimeScale_ = false;
  Action onStart_;
  Action onUpdate_;
  Action onStepComplete_;
  Action onComplete_;
  Action onKill_;
};

}  // namespace Engine
