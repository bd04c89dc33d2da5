#pragma once

#include <cstdint>
#include <vector>

#include "reflect/object.h"

/// Download speed from one-second samples of the bytes downloaded so far: the latest five,
/// weighted by the square of their age rank so that recent seconds count most.
namespace Nimbra::Porvin {

class PorvinSpeedCounter : public Object {
 public:
  void StartSpeedCounter() { Restart(true); }
  void StopSpeedCounter() { Restart(false); }
  /// Advances the one-second timer by the frame time.
  void Tick(float deltaTime);
  /// Σ k²·sₖ / Σ k², k = 1 for the oldest sample.
  std::uint32_t GetSpeed() const;

  std::uint32_t currentSize = 0;
  std::uint32_t lastCurrentSize = 0;
  std::vector<std::uint32_t> mSpeedCountList;
  std::uint32_t speed = 0;
  bool doTimer = false;
  float timer = 1.0f;

 private:
  void Restart(bool on) {
    doTimer = on;
    mSpeedCountList.clear();
    speed = 0;
  }
};

}  // namespace Nimbra::Porvin
