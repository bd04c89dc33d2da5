#pragma once

#include <memory>

#include "base/callback.h"
#include "base/event.h"
#include "engine/backend.h"
#include "reflect/annotations.h"

/// The frame loop. One frame runs, in this order: input, the work that other threads handed to the
/// main thread, first-frame steps, frame steps, routines, tweens and animation, the release of what
/// was destroyed, drawing. Other parts of the engine add their work to a phase with `AddStep`; it
/// runs after the phase's own work, in the order added. Every step is guarded: a failure is logged
/// and the frame goes on. Main thread only.
///
/// Between frames the loop also hands components the application's own steps: a pause or a resume
/// when the back end's `Paused` changes (looked at after each frame's drawing), and the quit,
/// once a run, which `Stop` delivers itself when the host did not.
namespace Engine {

enum class FramePhase { Input, Posted, FirstFrame, Frame, Routines, Animation, Release, Draw };

class Loop {
 public:
  /// Starts the engine on this thread with a back end and an empty scene.
  HOST_ONLY static void Start(std::unique_ptr<Backend> backend);
  /// Delivers the application's quit unless that was done, then destroys every scene object, those
  /// kept across loads too, ends the routines and tweens, and lets go of the back end. Only whoever
  /// started the engine may stop it: scripts run inside its frames.
  HOST_ONLY static void Stop();
  static bool IsRunning();

  /// Asks the program to end after this frame; whoever runs the frames looks at `QuitRequested`.
  /// The request ends with the engine's `Stop`.
  static void Quit();
  static bool QuitRequested();

  HOST_ONLY static Backend& CurrentBackend();

  /// The application quits: every component that takes its steps gets `OnApplicationQuit`, in the
  /// order they were made, and then `Quitting` is raised. Once a run; later calls do nothing. For
  /// whoever runs the frames, between two of them.
  HOST_ONLY static void QuitApplication();
  /// True once the quit was delivered in this run.
  static bool HasQuit();
  /// Raised when the application quits, after the components heard it, for what is no component.
  inline static Event<void()> Quitting;

  /// Runs one frame at the back end's present time; the host's loop does, never a frame itself.
  HOST_ONLY static void RunFrame();

  static void AddStep(FramePhase phase, Action step);
  static void RemoveStep(FramePhase phase, const Action& step);

 private:
  static void RunPhase(FramePhase phase);
  static void FirstFrames();
  static void Frames();
  static void Routines();
  static void Release();
  static void FollowPause();
};

}  // namespace Engine
