/*
 * Takes the size and refresh rate from the running loop's back end, or from a default `ScreenInfo`
 * while no loop runs; the target rate is stored here as given.
 */
#include "engine/screen.h"

#include "engine/loop.h"

namespace Engine {
namespace {

int targetFrameRate = 60;

ScreenInfo Current() { return Loop::IsRunning() ? Loop::CurrentBackend().Screen() : ScreenInfo{}; }

}  // namespace

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
int Screen::RefreshRate() { return Current().refreshRate; }
int Screen::TargetFrameRate() { return targetFrameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

}  // namespace Engine
