/*
 * Keeps one set of frame values that the getters read. `BeginFrame` alone advances them, so they
 * hold still within a frame, and a new time scale shows in the deltas from the next frame on.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/screen.h"

namespace Engine {
namespace {

struct Clock {
  double last = 0;
  double gameTime = 0;
  double unscaledTime = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  std::int64_t frames = 0;
};

Clock clock;

}  // namespace

float Time::DeltaTime() { return clock.delta; }
float Time::UnscaledDeltaTime() { return clock.unscaledDelta; }
double Time::GameTime() { return clock.gameTime; }
double Time::UnscaledTime() { return clock.unscaledTime; }
float Time::TimeScale() { return clock.scale; }
void Time::SetTimeScale(float scale) { clock.scale = std::max(scale, 0.0f); }
std::int64_t Time::FrameCount() { return clock.frames; }
int Time::TargetFrameRate() { return Screen::TargetFrameRate(); }

// Clears the totals and puts the scale back to 1; the first frame is measured from `now`.
void Time::Reset(double now) { clock = Clock{.last = now}; }

void Time::BeginFrame(double now) {
  // A clock that went back would give negative deltas; the frame then takes no time.
  const double elapsed = std::max(now - clock.last, 0.0);
  clock.last = now;
  clock.unscaledDelta = static_cast<float>(elapsed);
  // At scale 0.5, 0.02 s elapsed give a delta of 0.01.
  clock.delta = static_cast<float>(elapsed * clock.scale);
  clock.unscaledTime += elapsed;
  clock.gameTime += elapsed * clock.scale;
  ++clock.frames;
}

}  // namespace Engine
