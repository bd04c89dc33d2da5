#include "sdk/cloud/porvin/porvin_speed_counter.h"

namespace Nimbra::Porvin {

void PorvinSpeedCounter::Tick(float deltaTime) {
  if (!doTimer) return;
  timer -= deltaTime;
  if (timer > 0) return;
  timer = 1.0f;
  // A new stage may count from a smaller size: that second measured nothing, rather than wrap.
  const std::uint32_t delta = currentSize >= lastCurrentSize ? currentSize - lastCurrentSize : 0;
  lastCurrentSize = currentSize;
  if (mSpeedCountList.size() >= 5) mSpeedCountList.erase(mSpeedCountList.begin());
  mSpeedCountList.push_back(delta);
  speed = delta;
}

std::uint32_t PorvinSpeedCounter::GetSpeed() const {
  std::uint64_t weighted = 0;
  std::uint64_t weights = 0;
  for (size_t i = 0; i < mSpeedCountList.size(); ++i) {
    const std::uint64_t k = i + 1;
    weighted += k * k * mSpeedCountList[i];
    weights += k * k;
  }
  return static_cast<std::uint32_t>(weighted / (weights ? weights : 1));
}

}  // namespace Nimbra::Porvin
