#include "engine/headless/headless_backend.h"

#include "engine/loop.h"

namespace Engine {

void HeadlessBackend::Step(int frames, double seconds) {
  for (int frame = 0; frame < frames; ++frame) {
    Advance(seconds);
    Loop::RunFrame();
  }
}

}  // namespace Engine
