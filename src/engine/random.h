#pragma once

#include <cstdint>

/// The engine's one source of random numbers, on the main thread. A test sets the seed to make a
/// run repeatable; the engine seeds it afresh when it starts.
namespace Engine {

class Random {
 public:
  static void SetSeed(std::uint32_t seed);

  /// An integer from `min` up to but not including `maxExclusive`; `min` when the range is empty.
  static int Int(int min, int maxExclusive);
  /// A number from `min` to `max`, both included.
  static float Float(float min, float max);
  /// A number from 0 to 1, both included.
  static float Value();
};

}  // namespace Engine
