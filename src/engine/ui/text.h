#pragma once

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

/// A UI text: UTF-8 in the UI's typeface, wrapped at the rectangle's width, aligned in it and, with
/// `richText`, coloured by `<color=…>` tags. It is laid out and drawn into a picture only when
/// something that shows changed; otherwise each frame reuses that picture. Main thread.
namespace Engine {

/// Numbered as scenes store them.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1;

  /// The width of the text on one line, and its height wrapped at the rectangle's width.
  float get_preferredWidth() const;
  float get_preferredHeight() const;

  /// How often any text was laid out since the start; for tests and measurements.
  HOST_ONLY static long LayoutCount();

  HOST_ONLY void Paint(DrawTarget& canvas, const glm::mat3& toScreen, glm::vec4 rect, float alpha,
                       PixelRect clip) override;

 private:
  struct HOST_ONLY Shown {
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    HorizontalWrapMode overflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 0;
    glm::vec4 color{0.0f};
    int width = -1;
    int height = -1;
    float scale = 0;
  };

  HOST_ONLY Shown shown_;
  Ref<Texture> picture_;
  glm::vec4 pictureQuad_{0.0f};
};

}  // namespace Engine
