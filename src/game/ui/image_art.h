#pragma once

#include <string>

#include "engine/scene/component.h"

/// The picture of a UI image as a template names it: when the object is made, the picture file
/// at `path` below the built-in resources ("UI/Art/toast.svg") becomes the sprite of the object's
/// image. A missing file is an error line and leaves the image plain. Main thread.
class ImageArt : public Engine::Component {
 public:
  void OnCreate() override;

  std::string path;
};
