#pragma once

#include <string>

#include "engine/assets/asset_lookup.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

/// A UI picture: its sprite stretched over the rectangle (simple), with its border kept unstretched
/// (sliced), or showing only the share `fillAmount` of it from one side (filled). Without a sprite
/// it is a plain rectangle of its colour. Main thread.
namespace Engine {

/// Numbered as scenes store them.
enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Graphic, public UsesAssets {
 public:
  Ref<Sprite> sprite;
  /// In a template: the picture shown, found beside the template (in its bundle or below the
  /// built-in resources).
  std::string spriteName;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// 0 fills from the left or the bottom, 1 from the right or the top.
  int fillOrigin = 0;
  float fillAmount = 1;

  /// Sizes the rectangle to the sprite's size.
  void SetNativeSize();

  HOST_ONLY void TakeAssets(const AssetLookup& lookup) override;
  HOST_ONLY void Paint(DrawTarget& canvas, const glm::mat3& toScreen, glm::vec4 rect, float alpha,
                       PixelRect clip) override;
};

}  // namespace Engine
