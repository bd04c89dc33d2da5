/*
 * Maps a tween's progress to its eased value, without state. Progress is clamped to 0..1 first,
 * and the curves run from 0 to 1, though the Back and Elastic ones pass outside that range on the
 * way. Only the Back curves use `s`, and only the Elastic ones `period`.
 */
#include "engine/tween/ease_factory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola that meet at height 1. The first rises from 0; the others dip to 0.75,
// 0.9375 and 0.984375 at their middles.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  const auto bump = [t](float middle, float top) {
    // `middle` is in units of 1/2.75: the second arc is lowest at t = 1.5 / 2.75, about 0.545.
    const float u = t - middle / 2.75f;
    return 7.5625f * u * u + top;
  };
  if (t < 2 / 2.75f) return bump(1.5f, 0.75f);
  if (t < 2.5f / 2.75f) return bump(2.25f, 0.9375f);
  return bump(2.625f, 0.984375f);
}

}  // namespace

float EaseFactory::Evaluate(Ease ease, float t, float s, float period) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The period divides below, so zero or a negative one is replaced by 0.3.
  const float p = period > 0 ? period : 0.3f;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      // In this and the other two-part curves both halves give 0.5 at t = 0.5, so there is no
      // jump.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return std::pow(t - 1, 3.0f) + 1;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : std::pow(2 * t - 2, 3.0f) / 2 + 1;
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1 - std::pow(t - 1, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1 + std::pow(t - 1, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 + std::pow(2 * t - 2, 5.0f) / 2;
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, instead of 0.
      return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * (2 * kPi) / p);
    case Ease::OutElastic:
      // The ends are returned exactly: with period 0.3 the formula would end near 1.0005.
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      // Runs from -1 to 1, with the sign choosing the growing or the fading half.
      const float u = 2 * t - 1;
      const float q = p * 1.5f;
      if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - q / 4) * (2 * kPi) / q);
      return 0.5f * std::pow(2.0f, -10 * u) * std::sin((u - q / 4) * (2 * kPi) / q) + 1;
    }
    case Ease::InBack:
      // Dips below 0 first: s = 1.7 at t = 0.5 gives 0.25 * (1.35 - 1.7) = -0.0875.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((k + 1) * 2 * t - k) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((k + 1) * u + k) + 2) / 2;
    }
    case Ease::InBounce:
      // The out curve turned round in both time and value.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half is a bounce at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that no case names, which is eased linearly.
  return t;
}

}  // namespace Engine
