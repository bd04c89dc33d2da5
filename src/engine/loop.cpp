/*
 * Drives the engine from `Start`, which takes the back end, through `RunFrame`, which sets the
 * time and runs the phases in enum order, to `Stop`, which takes the world down. A phase does its
 * own work first and then the steps other code added to it, each behind a guard of its own.
 * Holding a back end is what counts as running. The code called from here may change the lists
 * being walked, so the loops go over copies or by index.
 */
#include "engine/loop.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "base/error.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/scene/world.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"

namespace Engine {
namespace {

// Counted from the last phase, so `Draw` must stay last in the enum; `kPhaseNames` follows the
// same order.
constexpr int kPhases = static_cast<int>(FramePhase::Draw) + 1;

struct State {
  std::unique_ptr<Backend> backend;
  std::array<std::vector<Action>, kPhases> steps;
  bool paused = false;
  bool quit = false;
};

// Asked of the running engine; the next engine starts without it.
std::atomic<bool> quitRequested = false;

State& TheEngine() {
  static State& engine = *new State;
  return engine;
}

const char* const kPhaseNames[kPhases] = {"input",    "posted work", "first frame", "frame",
                                          "routines", "animation",   "release",     "drawing"};

}  // namespace

void Loop::Start(std::unique_ptr<Backend> backend) {
  // Both checks come before any change, so a refused start leaves a running engine as it was.
  if (IsRunning()) throw InvalidOperationError("the engine is running already");
  if (!backend) throw ArgumentError("the engine needs a back end");
  MainThread::MarkCurrent();
  // Must come before the move below, which leaves `backend` null.
  Time::Reset(backend->Now());
  TheEngine().backend = std::move(backend);
  TheEngine().paused = false;
  TheEngine().quit = false;
}

void Loop::Stop() {
  if (!IsRunning()) return;
  // Comes first, while the components that are to hear of the quit still exist. It does nothing if
  // the host delivered the quit already.
  QuitApplication();
  World& world = World::Get();
  // Walks a copy, so the loop does not depend on what destroying a root does to the list.
  for (const Ref<SceneObject>& root : std::vector(world.roots.Items())) root->Destroy();
  Release();
  for (const Ref<RunningRoutine>& routine : std::vector(world.routines)) routine->Stop();
  Tweens::Forget();
  // Drops whatever the world still lists, including objects destroyed while the release above ran.
  world = World();
  MainThread::Clear();
  for (auto& steps : TheEngine().steps) steps.clear();
  // Until here `IsRunning` holds, so code that runs during the teardown can still reach the back
  // end.
  TheEngine().backend.reset();
  quitRequested = false;
}

bool Loop::IsRunning() { return TheEngine().backend != nullptr; }

void Loop::Quit() { quitRequested = true; }

bool Loop::QuitRequested() { return quitRequested; }

Backend& Loop::CurrentBackend() {
  if (!IsRunning()) throw InvalidOperationError("the engine is not running");
  return *TheEngine().backend;
}

namespace {

// A script hands the phase over as a number: one that names no phase is its mistake.
std::vector<Action>& StepsOf(FramePhase phase) {
  const int index = static_cast<int>(phase);
  if (index < 0 || index >= kPhases) {
    throw ArgumentError("no frame phase " + std::to_string(index));
  }
  return TheEngine().steps[index];
}

}  // namespace

// Works before `Start` too, which keeps the steps; `Stop` drops them. The phase is checked even
// when the step is empty and thus ignored.
void Loop::AddStep(FramePhase phase, Action step) {
  std::vector<Action>& steps = StepsOf(phase);
  if (step) steps.push_back(std::move(step));
}

// Takes out the first equal step only, so one added twice must be removed twice. A step that is
// not there is ignored.
void Loop::RemoveStep(FramePhase phase, const Action& step) {
  std::vector<Action>& steps = StepsOf(phase);
  const auto found = std::find(steps.begin(), steps.end(), step);
  if (found != steps.end()) steps.erase(found);
}

void Loop::RunFrame() {
  Backend& backend = CurrentBackend();
  Time::BeginFrame(backend.Now());
  for (int phase = 0; phase < kPhases; ++phase) RunPhase(static_cast<FramePhase>(phase));
  FollowPause();
}

void Loop::FollowPause() {
  State& engine = TheEngine();
  const bool paused = engine.backend->Paused();
  // Once the quit was delivered, components hear of no further pause or resume.
  if (paused == engine.paused || engine.quit) return;
  engine.paused = paused;
  // Components made by a pause step hear the next change, not this one.
  for (const Ref<Component>& component : std::vector(World::Get().components)) {
    if (component) component.Get()->Paused(paused);
  }
}

void Loop::QuitApplication() {
  State& engine = TheEngine();
  if (!IsRunning() || engine.quit) return;
  // Set before anyone is told, so a component that calls back into this method does not start a
  // second delivery.
  engine.quit = true;
  for (const Ref<Component>& component : std::vector(World::Get().components)) {
    if (component) component.Get()->Quitting();
  }
  try {
    Quitting();
  } catch (const std::exception& failure) {
    // A listener's failure ends here, so `Stop` can go on with its teardown.
    Log::Failure("the application's quit", failure);
  }
}

bool Loop::HasQuit() { return TheEngine().quit; }

void Loop::RunPhase(FramePhase phase) {
  State& engine = TheEngine();
  // The phase's own work has a separate guard from the steps below, so those still run after it
  // fails.
  try {
    switch (phase) {
      case FramePhase::Input:
        engine.backend->PollInput();
        break;
      case FramePhase::Posted:
        MainThread::RunPosted();
        break;
      case FramePhase::FirstFrame:
        FirstFrames();
        break;
      case FramePhase::Frame:
        Frames();
        break;
      case FramePhase::Routines:
        Routines();
        break;
      // This phase has no work of its own; all that happens in it comes from added steps.
      case FramePhase::Animation:
        break;
      case FramePhase::Release:
        Release();
        break;
      case FramePhase::Draw:
        engine.backend->Draw();
        break;
    }
  } catch (const std::exception& failure) {
    Log::Failure(std::string("the engine's ") + kPhaseNames[static_cast<int>(phase)], failure);
  }
  // A step may add or remove steps of its own phase; those added wait for the next frame.
  for (const Action& step : std::vector(engine.steps[static_cast<int>(phase)])) {
    try {
      step();
    } catch (const std::exception& failure) {
      Log::Failure(std::string("a step of the ") + kPhaseNames[static_cast<int>(phase)], failure);
    }
  }
}

void Loop::FirstFrames() {
  World& world = World::Get();
  // Takes the whole list over, so components made by a first frame land in the emptied list and
  // not in the one being walked.
  std::vector<Ref<Component>> due = std::move(world.awaitingFirstFrame);
  world.awaitingFirstFrame.clear();
  // Components added meanwhile keep their place behind those that still wait.
  std::vector<Ref<Component>> waiting;
  for (const Ref<Component>& component : due) {
    if (!component.Get()->TryFirstFrame()) waiting.push_back(component);
  }
  // If A and B were due, A still waits and C was added meanwhile, the new list is A, C.
  waiting.insert(waiting.end(), world.awaitingFirstFrame.begin(), world.awaitingFirstFrame.end());
  world.awaitingFirstFrame = std::move(waiting);
}

void Loop::Frames() {
  World& world = World::Get();
  // Components added during this phase have had no first frame, so they are not due anyway.
  const size_t count = world.components.size();
  // `count` leaves out what is added during the loop, and the second test guards against a list
  // that shrank.
  for (size_t i = 0; i < count && i < world.components.size(); ++i) {
    // A copy, not a reference: a frame step that adds components may make the vector reallocate.
    const Ref<Component> component = world.components[i];
    if (component) component->Frame();
  }
}

void Loop::Routines() {
  World& world = World::Get();
  // Taken once, so a routine started by another during this phase first advances in the next
  // frame.
  const size_t count = world.routines.size();
  for (size_t i = 0; i < count && i < world.routines.size(); ++i) {
    const Ref<RunningRoutine> routine = world.routines[i];
    if (routine->IsDue()) routine->Advance();
  }
  // Finished routines leave after the loop, so that the indexes do not shift while it runs.
  std::erase_if(world.routines,
                [](const Ref<RunningRoutine>& routine) { return routine->IsDone(); });
}

void Loop::Release() {
  World& world = World::Get();
  // The entries that test empty are those the other loops skip; sweeping them here keeps both
  // lists from growing with dead ones.
  std::erase_if(world.components, [](const Ref<Component>& component) { return !component; });
  std::erase_if(world.awaitingFirstFrame,
                [](const Ref<Component>& component) { return !component; });
  // Releasing may run destructors that destroy more; they wait for the next frame.
  const std::vector<Ref<SceneObject>> released = std::move(world.destroyed);
  world.destroyed.clear();
  for (const Ref<SceneObject>& object : released) object.Get()->Release();
}

}  // namespace Engine
