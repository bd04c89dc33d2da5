/*
 * Draws a sprite or a plain colour into a rectangle, as one quad or, when sliced, as up to nine.
 * Paint works out matching edges on the rectangle and on the texture and hands each pair to the
 * draw target. TakeAssets supplies the sprite from `spriteName` beforehand.
 */
#include "engine/ui/image.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/error.h"
#include "engine/assets/asset.h"

#include "engine/render/filtered_texture.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

const Ref<Texture>& White() {
  static const Ref<Texture>& white =
      *new Ref<Texture>(New<Texture>(1, 1, std::vector<std::uint32_t>{0xFFFFFFFFu}));
  return white;
}

}  // namespace

void Image::TakeAssets(const AssetLookup& lookup) {
  // Without a name, a sprite that was set directly stays.
  if (spriteName.empty()) return;
  const Ref<Asset> picture = lookup.Find(spriteName, "");
  if (!picture || picture->Kind() != "picture") {
    throw FormatError(fmt::format("the picture {} is missing from {}", spriteName, lookup.Where()));
  }
  sprite =
      Sprite::Create(Texture::OfPicture(*picture, lookup.Where() + ": " + spriteName), spriteName);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectOf()->set_sizeDelta(glm::vec2(sprite->Width(), sprite->Height()));
}

void Image::Paint(DrawTarget& canvas, const glm::mat3& toScreen, glm::vec4 rect, float alpha,
                  PixelRect clip) {
  const glm::vec4 tint(glm::vec3(color), color.a * alpha);
  // `rect` holds a corner and a size, while the quads drawn below hold two corners.
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
  // Without a sprite the image is its colour: one white texel, stretched.
  const Texture& texture =
      sprite ? FilteredTexture(sprite->GetTexture(), material.Get()) : *White();
  const glm::vec4 area = sprite ? sprite->Rect() : glm::vec4(0, 0, 1, 1);
  // Texel columns left to right; texel rows top to bottom.
  const float s0 = area.x, s1 = area.x + area.z, t0 = area.y, t1 = area.y + area.w;

  if (type == ImageType::Sliced) {
    const glm::vec4 border =
        sprite ? sprite->Border() : glm::vec4(0.0f);  // left, bottom, right, top
    const float across = border.x + border.z;
    const float down = border.y + border.w;
    // Borders wider than the rectangle shrink in proportion: 30 and 10 in a width of 20 are halved
    // to 15 and 5, which leaves no middle column. The test against 0 guards the division.
    const float shrinkX = across > rect.z && across > 0 ? rect.z / across : 1.0f;
    const float shrinkY = down > rect.w && down > 0 ? rect.w / down : 1.0f;
    const float xs[4] = {x0, x0 + border.x * shrinkX, x1 - border.z * shrinkX, x1};
    const float ss[4] = {s0, s0 + border.x, s1 - border.z, s1};
    const float ys[4] = {y0, y0 + border.y * shrinkY, y1 - border.w * shrinkY, y1};
    // Runs from the bottom texel row upwards, because `ys` rises while texel rows count down. The
    // borders are not shrunk here, so a squeezed border still shows all its texels.
    const float ts[4] = {t1, t1 - border.y, t0 + border.w, t0};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        // A border of 0 or a used-up middle leaves an empty strip, which is skipped; without a
        // sprite only the middle piece is drawn.
        if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
        canvas.Draw(texture, glm::vec4(ss[column], ts[row + 1], ss[column + 1], ts[row]),
                    glm::vec4(xs[column], ys[row], xs[column + 1], ys[row + 1]), toScreen, tint,
                    clip);
      }
    }
    return;
  }

  glm::vec4 quad(x0, y0, x1, y1);
  glm::vec4 source(s0, t0, s1, t1);
  if (type == ImageType::Filled) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 0) {
        // Quad and source are cut by the same share, so the picture is cropped, not squeezed: at
        // 0.25, a width of 100 showing 64 texels becomes 25 showing 16.
        quad.z = x0 + rect.z * amount;
        source.z = s0 + area.z * amount;
      } else {
        quad.x = x1 - rect.z * amount;
        source.x = s1 - area.z * amount;
      }
    } else if (fillOrigin == 0) {
      quad.w = y0 + rect.w * amount;
      // Filling from the bottom keeps the last texel rows, so the source's top edge moves down.
      source.y = t1 - area.w * amount;
    } else {
      // Any other origin fills from the top: the quad's lower edge rises and the source keeps its
      // first rows.
      quad.y = y1 - rect.w * amount;
      source.w = t0 + area.w * amount;
    }
  }
  canvas.Draw(texture, source, quad, toScreen, tint, clip);
}

}  // namespace Engine
