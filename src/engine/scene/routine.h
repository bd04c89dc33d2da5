#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "reflect/annotations.h"
#include "reflect/object.h"

/// Resumable routines. A `Routine` is a C++20 coroutine that awaits what it waits for:
///
///     Routine Blink() {
///       co_await WaitSeconds(0.5);     // game time: stops while the game is paused
///       co_await NextFrame();
///       co_await OtherRoutine();       // runs it and goes on when it has finished
///     }
///     component->StartRoutine(Blink());
///
/// A component owns the routines it started: they step in the routine phase of each frame and end
/// when they return, fail (logged), are stopped, or their component is destroyed. Every wait lasts
/// at least until the next frame. A routine's parameters must be values: a coroutine keeps no more
/// than that of its caller. Any other stepper (a script's coroutine) serves through
/// `RoutineStepper`. Scripts hold a routine as a handle and start it on a component
/// (`component:StartRoutine(routine)`); a Lua routine may also yield it, and goes on when it ends.
namespace Engine {

class Component;

/// What a routine waits for before its next step.
struct HOST_ONLY Wait {
  enum class Kind { NextFrame, GameTime, RealTime, Condition };

  Kind kind = Kind::NextFrame;
  /// The game or unscaled time at which a timed wait ends.
  double until = 0;
  std::function<bool()> condition;
  /// The frame in which the wait began.
  std::int64_t frame = 0;

  /// Whether the next step may run now. A failing condition throws.
  bool IsOver() const;
};

HOST_ONLY Wait NextFrame();
/// Seconds of game time.
HOST_ONLY Wait WaitSeconds(double seconds);
/// Seconds of real time, whatever the time scale.
HOST_ONLY Wait WaitSecondsRealtime(double seconds);
/// Until `predicate` is true when a frame's routines step.
HOST_ONLY Wait WaitUntil(std::function<bool()> predicate);

/// Anything that can run in steps: a coroutine, or a script's coroutine.
class HOST_ONLY RoutineStepper {
 public:
  virtual ~RoutineStepper() = default;

  /// Runs up to the next wait; false once finished. A failure is thrown.
  virtual bool Step() = 0;

  /// What to wait for after a step that returned true.
  virtual const Wait& CurrentWait() const = 0;
};

class Routine {
 public:
  struct promise_type;

  HOST_ONLY Routine() = default;
  HOST_ONLY explicit Routine(std::unique_ptr<RoutineStepper> stepper)
      : stepper_(std::move(stepper)) {}

  /// False when empty.
  explicit operator bool() const { return stepper_ != nullptr; }

  HOST_ONLY bool Step() { return stepper_->Step(); }
  HOST_ONLY const Wait& CurrentWait() const { return stepper_->CurrentWait(); }

 private:
  std::unique_ptr<RoutineStepper> stepper_;
};

struct HOST_ONLY Routine::promise_type {
  Wait wait;
  /// A routine that this one awaits; it steps in this one's place until it ends.
  Routine inner;
  std::exception_ptr failure;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { failure = std::current_exception(); }

  std::suspend_always await_transform(Wait next) noexcept {
    wait = std::move(next);
    return {};
  }

  struct InnerAwaiter {
    promise_type& promise;
    Routine routine;

    bool await_ready() const noexcept { return !routine; }
    /// The inner routine's first step runs at once; when it ends there, so does the wait.
    bool await_suspend(std::coroutine_handle<>) {
      if (!routine.Step()) return false;
      promise.inner = std::move(routine);
      return true;
    }
    void await_resume() const noexcept {}
  };

  InnerAwaiter await_transform(Routine inner) { return {*this, std::move(inner)}; }
};

/// A wait of some seconds of game time, which a script makes and yields from a routine:
/// `coroutine.yield(CS.Engine.SecondsWait(1.5))`. Like every wait, it lasts at least a frame.
class SecondsWait : public Object {
 public:
  explicit SecondsWait(float seconds) : seconds(seconds) {}

  float seconds;
};

/// A routine that a component started. Scripts may hold it to ask whether it is done or to stop
/// it; it never outlives its component's destruction as a running routine.
class RunningRoutine : public Object {
 public:
  HOST_ONLY RunningRoutine(Routine routine, Component* owner);

  bool IsDone() const { return done_; }

  /// Ends the routine; from inside itself, it ends at its next wait.
  void Stop();

 private:
  friend class Component;
  friend class Loop;

  /// Runs one step and ends the routine when it finished or failed.
  void Advance();
  bool IsDue() const;

  Routine routine_;
  Component* owner_;
  bool running_ = false;
  bool done_ = false;
};

}  // namespace Engine
