#pragma once

#include "engine/scene/component.h"

/// Sets the opacity of its object and everything below it; nested groups multiply. With
/// `blocksRaycasts` false, nothing below it catches pointers. Main thread.
namespace Engine {

class FadeGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
};

}  // namespace Engine
