#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

/// A component for the tests of templates and frame events: fields of several kinds, what its
/// steps saw, and an operation that clips call by name.
class ProbeComponent : public Engine::Component {
 public:
  int count = 0;
  float weight = 0;
  std::string label;
  std::vector<int> numbers;
  glm::vec3 offset{0.0f};

  /// How many children its object had when its creation step ran.
  int childrenAtCreation = -1;
  std::vector<int> frames;
  /// When set, the next frame event destroys the object.
  bool destroyOnEvent = false;

  void OnCreate() override { childrenAtCreation = Owner()->ChildCount(); }

  void FrameEventCallBack(int frame) {
    frames.push_back(frame);
    if (destroyOnEvent) Owner()->Destroy();
  }
};
