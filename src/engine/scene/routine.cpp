/*
 * Runs routines in steps and decides when the next step is due. A step resumes the coroutine until
 * it awaits again, which leaves a `Wait` in its promise; `IsDue` asks that wait, and `Advance`
 * takes the step, logs a failure and drops a coroutine that has ended. `Advance` does not ask
 * `IsDue` itself, so it needs a routine that is not done: a finished one holds no stepper.
 */
#include "engine/scene/routine.h"

#include <utility>

#include "engine/log.h"
#include "engine/scene/component.h"
#include "engine/time.h"

namespace Engine {
namespace {

class CoroutineStepper final : public RoutineStepper {
 public:
  explicit CoroutineStepper(std::coroutine_handle<Routine::promise_type> handle)
      : handle_(handle) {}
  // `final_suspend` suspends, so a finished coroutine keeps its frame for `done()` to read until
  // it is destroyed here.
  ~CoroutineStepper() override { handle_.destroy(); }

  bool Step() override {
    Routine::promise_type& promise = handle_.promise();
    if (promise.inner) {
      if (promise.inner.Step()) return true;
      // The inner routine has ended, so this body goes on within the same step. An exception from
      // the inner step leaves this function instead, without resuming this body.
      promise.inner = Routine();
    }
    handle_.resume();
    if (promise.failure) std::rethrow_exception(std::exchange(promise.failure, nullptr));
    return !handle_.done();
  }

  const Wait& CurrentWait() const override {
    const Routine::promise_type& promise = handle_.promise();
    return promise.inner ? promise.inner.CurrentWait() : promise.wait;
  }

 private:
  std::coroutine_handle<Routine::promise_type> handle_;
};

Wait Begin(Wait::Kind kind, double until) {
  return Wait{.kind = kind, .until = until, .frame = Time::FrameCount()};
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
  return Routine(
      std::make_unique<CoroutineStepper>(std::coroutine_handle<promise_type>::from_promise(*this)));
}

bool Wait::IsOver() const {
  // A wait of 0 seconds begun in frame 10 is first over in frame 11.
  if (Time::FrameCount() <= frame) return false;
  switch (kind) {
    case Kind::NextFrame:
      return true;
    case Kind::GameTime:
      return Time::GameTime() >= until;
    case Kind::RealTime:
      return Time::UnscaledTime() >= until;
    case Kind::Condition:
      return !condition || condition();
  }
  return true;
}

Wait NextFrame() { return Begin(Wait::Kind::NextFrame, 0); }

Wait WaitSeconds(double seconds) { return Begin(Wait::Kind::GameTime, Time::GameTime() + seconds); }

Wait WaitSecondsRealtime(double seconds) {
  return Begin(Wait::Kind::RealTime, Time::UnscaledTime() + seconds);
}

Wait WaitUntil(std::function<bool()> predicate) {
  Wait wait = Begin(Wait::Kind::Condition, 0);
  wait.condition = std::move(predicate);
  return wait;
}

RunningRoutine::RunningRoutine(Routine routine, Component* owner)
    : routine_(std::move(routine)), owner_(owner), done_(!routine_) {}

void RunningRoutine::Stop() {
  if (done_) return;
  done_ = true;
  // A routine that stops itself is still on the stack: its frame goes when its step returns.
  if (!running_) routine_ = Routine();
}

bool RunningRoutine::IsDue() const {
  if (done_ || running_) return false;
  try {
    return routine_.CurrentWait().IsOver();
  } catch (const std::exception& failure) {
    Log::Failure(owner_->TypeName() + " routine wait", failure);
    // A condition that throws ends the routine; otherwise it would be asked again at the next
    // check.
    const_cast<RunningRoutine*>(this)->Stop();
    return false;
  }
}

void RunningRoutine::Advance() {
  // The step may drop the last other reference to this object, whose fields are still written
  // below.
  const Ref<RunningRoutine> keep = RefTo(this);
  bool more = false;
  running_ = true;
  try {
    more = routine_.Step();
  } catch (const std::exception& failure) {
    Log::Failure(owner_->TypeName() + " routine", failure);
  }
  running_ = false;
  // A `Stop` during the step only set `done_`; the coroutine is freed here, once it is off the
  // stack.
  if (!more || done_) {
    done_ = true;
    routine_ = Routine();
  }
}

}  // namespace Engine
