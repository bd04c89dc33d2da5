#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

/// A box in the plane of its object, for contacts between 2D bodies: once a frame, before the
/// frame's steps, the boxes whose world bounds newly overlap tell each other's object to every
/// `ContactHandler2D` of their own object. Main thread.
namespace Engine {

class BoxCollider2D : public Component {
 public:
  glm::vec2 size{1.0f};
  glm::vec2 offset{0.0f};
  bool isTrigger = false;

  /// Finds the contacts that began since the last call and reports them. The back ends call it.
  HOST_ONLY static void Step();
  HOST_ONLY static void Reset();

  void OnCreate() override;
};

/// The base of components that hear of contacts that begin on their object.
class ContactHandler2D : public Component {
 public:
  virtual void OnContactBegin2D(const Ref<SceneObject>&) {}
};

}  // namespace Engine
