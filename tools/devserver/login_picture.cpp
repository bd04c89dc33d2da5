#include "login_picture.h"

#include <algorithm>
#include <cmath>

#include "png.h"

namespace LoginPicture {
namespace {

using DevPng::Colour;

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb from, Rgb to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

// How much of a pixel lies below an edge at height `edge`: 0 above, 1 below, a ramp of one pixel
// between, so that the outlines are smooth.
float Below(float y, float edge) { return std::clamp(y - edge + 0.5f, 0.0f, 1.0f); }

float Inside(float x, float y, float left, float top, float right, float bottom) {
  return std::clamp(x - left + 0.5f, 0.0f, 1.0f) * std::clamp(right - x + 0.5f, 0.0f, 1.0f) *
         std::clamp(y - top + 0.5f, 0.0f, 1.0f) * std::clamp(bottom - y + 0.5f, 0.0f, 1.0f);
}

Rgb Pixel(float x, float y) {
  // The sky, from night blue above to the glow of the set sun at the horizon.
  const float horizon = 215;
  Rgb colour = y < 120 ? Mix({34, 42, 96}, {120, 84, 140}, y / 120)
                       : Mix({120, 84, 140}, {250, 168, 92}, (y - 120) / (horizon - 120));
  // A few early stars.
  static constexpr float kStars[][2] = {{60, 30},  {150, 62}, {250, 22}, {330, 74},
                                        {410, 38}, {520, 58}, {585, 18}, {20, 88}};
  for (const auto& star : kStars) {
    const float d = std::hypot(x - star[0], y - star[1]);
    colour = Mix(colour, {255, 250, 220}, 1.2f - d);
  }
  // The sun, half down behind the far hills, with its glow.
  const float sun = std::hypot(x - 455, y - 212);
  colour = Mix(colour, {255, 200, 110}, 0.55f * std::exp(-sun / 60));
  colour = Mix(colour, {255, 226, 140}, 34.5f - sun);
  // The far hills, and a barn on them.
  const float far = 212 + 14 * std::sin(x / 64) + 7 * std::sin(x / 23 + 1);
  colour = Mix(colour, {62, 88, 74}, Below(y, far));
  colour = Mix(colour, {128, 44, 40}, Inside(x, y, 112, 186, 188, 232));
  const float roof = 160 + std::abs(x - 150) * 0.6f;
  colour = Mix(colour, {92, 32, 32}, Below(y, roof) * Inside(x, y, 104, 150, 196, 188));
  colour = Mix(colour, {230, 196, 150}, Inside(x, y, 140, 206, 160, 232));
  colour = Mix(colour, {250, 214, 120}, Inside(x, y, 120, 196, 132, 206));
  colour = Mix(colour, {250, 214, 120}, Inside(x, y, 168, 196, 180, 206));
  // The near field with its furrows, and a row of fence posts.
  const float near = 250 + 12 * std::sin(x / 110 + 2);
  const float field = Below(y, near);
  const bool furrow = std::fmod(y - near + 400, 18.0f) < 5 && x < 360 - (y - near) * 0.8f;
  colour = Mix(colour, furrow ? Rgb{92, 64, 44} : Rgb{86, 126, 62}, field);
  for (float post = 400; post < 640; post += 48) {
    const float top = near - 22 + (post - 400) * 0.02f;
    colour = Mix(colour, {214, 200, 176}, Inside(x, y, post, top, post + 5, top + 30));
  }
  const float rail = near - 14;
  colour = Mix(colour, {214, 200, 176}, Inside(x, y, 400, rail, 640, rail + 3));
  return colour;
}

}  // namespace

const std::string& Png() {
  static const std::string drawn = DevPng::Draw(kWidth, kHeight, [](int x, int y) {
    const Rgb colour = Pixel(static_cast<float>(x), static_cast<float>(y));
    return Colour{static_cast<std::uint8_t>(std::lround(colour.r)),
                  static_cast<std::uint8_t>(std::lround(colour.g)),
                  static_cast<std::uint8_t>(std::lround(colour.b))};
  });
  return drawn;
}

}  // namespace LoginPicture
