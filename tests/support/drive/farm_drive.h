#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/scene_object.h"

/// What a driving script reaches as `CS.FarmDrive`: the clock of the headless back end and the
/// engine log. The `drive` table of the script is written in Lua on top of it.
class FarmDrive {
 public:
  /// Runs `frames` frames of `seconds` each; raises once the application has quit.
  static void Step(int frames, double seconds);
  /// Sends the application to the background or brings it back, as a minimised window or the
  /// platform would; the components hear it after the next frame.
  static void SetPaused(bool paused);
  /// The application quits now, between frames, as at the end of a run; no frame runs after it,
  /// but the script may still look at what it left.
  static void Quit();
  /// Every engine log line so far.
  static std::vector<std::string> Log();
  /// Seconds of the machine's clock, for time-outs that count real time.
  static double RealTime();

  /// Whether the object at `path` exists and is active in the hierarchy.
  static bool Active(const std::string& path);
  /// The text shown by the object at `path` (its text or input field); raises when it has none.
  static std::string Text(const std::string& path);
  /// The screen point at the centre of the object's UI rectangle; raises when there is no active
  /// object with a rectangle there.
  static glm::vec2 ScreenCentre(const std::string& path);
  /// The same for an object in hand, for when a path would name another object first.
  static glm::vec2 CentreOf(const Ref<Engine::SceneObject>& object);
  /// Hands a press or a release of touch 0 to the input of the next frame.
  static void Touch(glm::vec2 position, bool pressed);
  /// Hands a change of any finger to the input of the next frame: "press", "move" or "release".
  static void Finger(int fingerId, glm::vec2 position, const std::string& change);
  /// What the accelerometer reads from the next frame on, in units of gravity.
  static void SetAcceleration(glm::vec3 acceleration);
  /// The screen's size in pixels from the next frame on, for layouts at other aspect ratios.
  static void SetScreen(int width, int height);
  /// Draws the scene and writes it as a PNG file.
  static void Screenshot(const std::string& file);

  /// Every file under `folder`, at any depth, by its full path; for checks of what a run leaves.
  static std::vector<std::string> FilesUnder(const std::string& folder);
  /// The objects in the scene's hierarchy, active or not, for checks that a long run stays flat.
  static int SceneObjectCount();
  /// The process's resident memory in bytes, as the system counts it.
  static double ResidentBytes();
  /// True in a build under a sanitizer, whose allocator keeps freed memory for a while, so that
  /// resident memory says nothing of leaks there.
  static bool Sanitized();

  /// Lets every file write succeed from now on, as a disk that has room again; the writes are
  /// still counted.
  static void LiftWriteFaults();
  /// The file writes counted so far under --count-writes or --fail-write; else 0.
  static int Writes();

  /// The options of the command line, for the steps that need them.
  static int Platform();
  static std::string BuildKind();
};
