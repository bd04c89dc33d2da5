/*
 * Turns passing time into applied values: `Advance`, `Goto`, `Complete` and `PlaceInSequence`
 * settle the delay and then call `MoveTo`, which walks loop by loop up to the new time and has the
 * subclass apply each through `ApplyAt`. `elapsed_` counts time after the delay across all loops,
 * while `lastLoop_` marks where the walk resumes. A callback may kill the tween, so `active_` is
 * tested again before work that follows one.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"
#include "engine/tween/tween_params.h"

namespace Engine {

Ref<Tween> Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return RefTo(this);
}

Ref<Tween> Tween::SetLoops(int loops, LoopType loopType) {
  // Any negative count becomes -1, the mark for endless, and 0 becomes 1.
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = loopType;
  return RefTo(this);
}

Ref<Tween> Tween::SetEase(Ease ease) {
  ease_ = ease;
  return RefTo(this);
}

Ref<Tween> Tween::SetTarget(Ref<Object> target) {
  // Remembered apart from the reference, so that `TargetGone` can tell a lost target from one that
  // was never set.
  hasTarget_ = target.Get() != nullptr;
  target_ = std::move(target);
  return RefTo(this);
}

Ref<Tween> Tween::SetId(const std::string& id) {
  id_ = id;
  return RefTo(this);
}

Ref<Tween> Tween::SetUpdate(bool ignoreTimeScale) {
  ignoreTimeScale_ = ignoreTimeScale;
  return RefTo(this);
}

Ref<Tween> Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return RefTo(this);
}

// Goes through the setters, so their limits on delay and loops hold here too. Target and callbacks
// stay as they were.
Ref<Tween> Tween::SetAs(const Ref<TweenParams>& params) {
  SetDelay(params->delay);
  SetLoops(params->loops, params->loopType);
  SetEase(params->ease);
  SetId(params->id);
  SetUpdate(params->ignoreTimeScale);
  return SetAutoKill(params->autoKill);
}

Ref<Tween> Tween::OnStart(Action action) {
  onStart_ = std::move(action);
  return RefTo(this);
}

Ref<Tween> Tween::OnUpdate(Action action) {
  onUpdate_ = std::move(action);
  return RefTo(this);
}

Ref<Tween> Tween::OnStepComplete(Action action) {
  onStepComplete_ = std::move(action);
  return RefTo(this);
}

Ref<Tween> Tween::OnComplete(Action action) {
  onComplete_ = std::move(action);
  return RefTo(this);
}

Ref<Tween> Tween::OnKill(Action action) {
  onKill_ = std::move(action);
  return RefTo(this);
}

void Tween::Play() { playing_ = true; }

void Tween::Pause() { playing_ = false; }

void Tween::Restart() {
  if (!active_) return;
  delayElapsed_ = 0;
  Rewind();
  playing_ = true;
}

// Leaves `started_` and the delay alone: `OnStart` does not run a second time, and only `Restart`
// waits for the delay again.
void Tween::Rewind() {
  elapsed_ = 0;
  lastLoop_ = -1;
  complete_ = false;
}

void Tween::Complete() {
  if (!active_ || complete_ || loops_ < 0) return;
  delayElapsed_ = delay_;
  MoveTo(Duration(true));
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  // A callback may drop the last other reference; this one keeps the tween alive until the method
  // returns.
  const Ref<Tween> keep = RefTo(this);
  if (complete) Complete();
  // Completing may already have killed the tween through auto-kill, and `OnKill` must not run
  // twice.
  if (!active_) return;
  // Cleared before anything else runs, so a `Kill` from inside `OnKill` returns at once.
  active_ = false;
  KillInner();
  Run(onKill_, "OnKill");
}

void Tween::KillQuietly() {
  active_ = false;
  KillInner();
}

void Tween::Goto(float position, bool andPlay) {
  if (!active_) return;
  delayElapsed_ = delay_;
  // `MoveTo` only walks forward and ignores a completed tween, so going back means starting over
  // from loop 0.
  if (position < elapsed_) Rewind();
  MoveTo(std::max(0.0f, position));
  if (andPlay) playing_ = true;
}

int Tween::CompletedLoops() const {
  const float duration = LoopDuration();
  // A loop without length cannot be divided by, so only completion counts here.
  if (duration <= 0) return complete_ ? std::max(1, loops_) : 0;
  return static_cast<int>(elapsed_ / duration);
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return LoopDuration();
  return loops_ < 0 ? -1.0f : LoopDuration() * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
  const float duration = LoopDuration();
  if (includeLoops || duration <= 0) return elapsed_;
  // At the very end the subtraction would give 0: three loops of 2 at 6 leave 6 - 2 * 3. The full
  // loop length is returned instead.
  return elapsed_ >= Duration(true) && loops_ > 0 ? duration
                                                  : elapsed_ - duration * CompletedLoops();
}

float Tween::SequencedDuration() const {
  return delay_ + LoopDuration() * static_cast<float>(std::max(1, loops_));
}

void Tween::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!active_ || !playing_ || sequenced_) return;
  if (TargetGone()) return KillQuietly();
  float step = (ignoreTimeScale_ ? unscaledDeltaTime : deltaTime) * timeScale;
  if (delayElapsed_ < delay_) {
    delayElapsed_ += step;
    if (delayElapsed_ < delay_) return;
    // Time beyond the delay is not lost: delay 0.5, 0.4 gone and a step of 0.25 make 0.65, so the
    // tween moves by 0.15.
    step = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
    // The delay ended on this frame's last instant: the tween starts with the next.
    if (step <= 0) return;
  }
  MoveTo(elapsed_ + step);
}

void Tween::PlaceInSequence(float time) {
  if (!active_) return;
  if (TargetGone()) return KillQuietly();
  if (time < delay_) return;
  // Time runs backwards in a sequence's yoyo loops; the tween is then replayed from its start up
  // to the earlier time.
  if (time - delay_ < elapsed_) Rewind();
  MoveTo(time - delay_);
}

void Tween::Run(const Action& action, const char* name) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& failure) {
    Log::Failure(std::string("a tween's ") + name, failure);
  }
}

void Tween::MoveTo(float time) {
  if (complete_) return;
  const Ref<Tween> keep = RefTo(this);
  const float duration = LoopDuration();
  // A tween that takes no time cannot loop for ever: it would never leave the frame.
  const int loops = duration <= 0 && loops_ < 0 ? 1 : loops_;
  const bool endless = loops < 0;
  if (!endless) time = std::min(time, duration * static_cast<float>(loops));
  if (!started_) {
    started_ = true;
    Run(onStart_, "OnStart");
    if (!active_) return;
  }
  for (;;) {
    const bool fresh = lastLoop_ < 0 || freshLoop_;
    if (lastLoop_ < 0) lastLoop_ = 0;
    freshLoop_ = false;
    const int loop = lastLoop_;
    const float loopEnd = duration * static_cast<float>(loop + 1);
    const bool last = !endless && loop + 1 >= loops;
    // Each loop end is applied exactly, however long the frame. With loops of 1, going from 0.8 to
    // 2.3 applies loop 0 at 1, loop 1 at 1 and loop 2 at 0.3, with `OnStepComplete` after each of
    // the first two.
    if (time >= loopEnd) {
      ApplyAt(duration, loop, fresh);
      if (!active_ || TargetGone()) return;
      // The last loop leaves here without its `OnStepComplete`, which follows below once
      // `elapsed_` is set and `OnUpdate` has run.
      if (last) {
        complete_ = true;
        break;
      }
      Run(onStepComplete_, "OnStepComplete");
      if (!active_) return;
      lastLoop_ = loop + 1;
      freshLoop_ = true;
      continue;
    }
    ApplyAt(time - duration * static_cast<float>(loop), loop, fresh);
    if (!active_ || TargetGone()) return;
    break;
  }
  elapsed_ = time;
  Run(onUpdate_, "OnUpdate");
  // An `OnUpdate` that restarts the tween clears `complete_`, and then no completion is reported.
  if (!active_ || !complete_) return;
  Run(onStepComplete_, "OnStepComplete");
  if (!active_) return;
  Run(onComplete_, "OnComplete");
  if (autoKill_ && !sequenced_) Kill();
}

}  // namespace Engine
