/*
 * Draws all its numbers from one Mersenne Twister, seeded from the system on first use.
 */
#include "engine/random.h"

#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device()()};
  return generator;
}

}  // namespace

void Random::SetSeed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Int(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The distribution includes its upper bound, hence the minus one: Int(0, 3) yields 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Float(float min, float max) {
  const float unit = std::generate_canonical<float, 24>(Generator());
  return min + (max - min) * unit;
}

float Random::Value() { return Float(0, 1); }

}  // namespace Engine
