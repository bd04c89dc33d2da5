#pragma once

#include "engine/scene/component.h"

/// Clips what lies below its object to the object's rectangle (its bounds on the screen), for
/// drawing and for pointers. The object's own graphic shows when `showMaskGraphic` is true.
namespace Engine {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace Engine
