#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

/// Where a scene object is: position, rotation and scale relative to its parent. Every scene object
/// has one, as its first component; a derived kind (a UI rectangle) may take its place. The
/// hierarchy itself is the scene object's; the operations here that move it are for convenience.
namespace Engine {

class SceneObject;

class Transform : public Component {
 public:
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation) { localRotation_ = rotation; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }

  /// Zero position, no rotation, unit scale.
  void ResetLocal();

  /// The position in the world, through every parent.
  glm::vec3 Position() const;
  /// A point of this transform's local space in the world, and back.
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;

  /// Parent to world, local to parent.
  HOST_ONLY glm::mat4 WorldMatrix() const;
  HOST_ONLY glm::mat4 LocalMatrix() const;
  /// Sets the local values that give this world matrix under the present parent.
  HOST_ONLY void SetWorldMatrix(const glm::mat4& world);

  /// The owner's parent's transform; empty at the root.
  Ref<Transform> Parent() const;
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  int ChildCount() const;
  Ref<Transform> Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  /// Takes over the local values of another transform.
  void CopyPlacement(const Transform& other);

 private:
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace Engine
