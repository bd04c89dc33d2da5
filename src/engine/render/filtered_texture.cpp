/*
 * Recolours a texture's pixels on the CPU for a material's effect and keeps the results in a fixed
 * ring of slots. A lookup compares source, effect and parameters; a miss filters the whole texture
 * and overwrites the slot filled longest ago. A hit does not change that order.
 */
#include "engine/render/filtered_texture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace Engine {
namespace {

constexpr size_t kKept = 64;

struct Entry {
  Ref<Texture> source;
  MaterialEffect effect = MaterialEffect::None;
  std::array<float, 4> parameters{};
  Ref<Texture> filtered;
};

struct Cache {
  std::array<Entry, kKept> entries;
  size_t next = 0;
  int made = 0;
};

// Allocated once and never deleted, so the cached textures are not released during static
// destruction at exit.
Cache& TheCache() {
  static Cache& cache = *new Cache;
  return cache;
}

std::array<float, 4> Parameters(const Material& material) {
  // The other effects ignore their float parameters, so zeros here let such materials share one
  // copy per source and effect.
  if (material.Effect() != MaterialEffect::ColorAdjust) return {};
  return {material.GetFloat("_Hue"), material.GetFloat("_Saturation"),
          material.GetFloat("_Brightness"), material.GetFloat("_Contrast")};
}

// The weights in each row add up to 1, so greys stay as they are. A third of a turn gives k = s =
// 0.5, which moves red to green, green to blue and blue to red.
glm::vec3 RotateHue(glm::vec3 c, float turns) {
  // A rotation about the grey axis of the colour cube.
  const float angle = turns * 6.2831853f;
  const float cosA = std::cos(angle);
  const float sinA = std::sin(angle);
  const float k = (1.0f - cosA) / 3.0f;
  const float s = std::sqrt(1.0f / 3.0f) * sinA;
  return {c.r * (cosA + k) + c.g * (k - s) + c.b * (k + s),
          c.r * (k + s) + c.g * (cosA + k) + c.b * (k - s),
          c.r * (k - s) + c.g * (k + s) + c.b * (cosA + k)};
}

glm::vec3 Filter(glm::vec3 c, MaterialEffect effect, const std::array<float, 4>& p) {
  const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  switch (effect) {
    case MaterialEffect::None:
      return c;
    case MaterialEffect::Grey:
      return glm::vec3(grey);
    case MaterialEffect::Highlight:
      return c * 1.25f + 0.12f;
    case MaterialEffect::ColorAdjust: {
      c = RotateHue(c, p[0]);
      // Measured again because the rotation may have changed the weighted brightness.
      const float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      // The parameter 0.5 becomes the factor 1 and keeps the colour; 0 leaves only grey, and 1
      // doubles the distance from grey.
      c = glm::mix(glm::vec3(g), c, p[1] * 2.0f);
      c *= p[2] * 2.0f;
      return (c - 0.5f) * (p[3] * 2.0f) + 0.5f;
    }
  }
  return c;
}

Ref<Texture> Make(const Texture& source, MaterialEffect effect, const std::array<float, 4>& p) {
  std::vector<std::uint32_t> pixels(*source.Pixels());
  for (std::uint32_t& pixel : pixels) {
    const glm::vec3 c(pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF);
    // Effects may leave the range, as Highlight turns 1 into 1.37, so clamping comes before
    // packing. The added 0.5 makes the truncating casts round.
    const glm::vec3 f = glm::clamp(Filter(c / 255.0f, effect, p), 0.0f, 1.0f) * 255.0f + 0.5f;
    pixel = (pixel & 0xFF000000u) | static_cast<std::uint32_t>(f.r) |
            static_cast<std::uint32_t>(f.g) << 8 | static_cast<std::uint32_t>(f.b) << 16;
  }
  return New<Texture>(source.Width(), source.Height(), std::move(pixels));
}

}  // namespace

const Texture& FilteredTexture(const Ref<Texture>& texture, const Material* material) {
  if (!material || material->Effect() == MaterialEffect::None) return *texture;
  const std::array<float, 4> parameters = Parameters(*material);
  Cache& cache = TheCache();
  for (const Entry& entry : cache.entries) {
    // An unfilled slot has the effect None, which returned earlier, so it cannot match.
    if (entry.source == texture && entry.effect == material->Effect() &&
        entry.parameters == parameters) {
      return *entry.filtered;
    }
  }
  Entry& slot = cache.entries[cache.next];
  cache.next = (cache.next + 1) % kKept;
  slot = Entry{texture, material->Effect(), parameters,
               Make(*texture, material->Effect(), parameters)};
  ++cache.made;
  // The reference points to what the slot holds, so rely on it only until 64 further misses have
  // come round to this slot.
  return *slot.filtered;
}

int FilteredTexturesMade() { return TheCache().made; }

}  // namespace Engine
