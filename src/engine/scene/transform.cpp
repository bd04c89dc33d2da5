/*
 * Stores a placement relative to the parent and derives world values on request by walking up the
 * owners' hierarchy. Nothing is cached, so a moved ancestor shows in the next read, and each read
 * costs a walk to the root. World setters go the other way, through the inverse of the parent's
 * matrix, which must therefore have one: a scale of 0 on an axis leaves none.
 */
#include "engine/scene/transform.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/scene_object.h"

namespace Engine {

void Transform::ResetLocal() {
  localPosition_ = glm::vec3(0.0f);
  localRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  localScale_ = glm::vec3(1.0f);
}

// Applied from right to left: scale, rotation, translation. With scale 2, no rotation and position
// (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
  return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1.0f), localScale_);
}

glm::mat4 Transform::WorldMatrix() const {
  const Ref<Transform> parent = Parent();
  return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

void Transform::SetWorldMatrix(const glm::mat4& world) {
  const Ref<Transform> parent = Parent();
  const glm::mat4 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
  glm::vec3 skew;
  glm::vec4 perspective;
  // Skew and perspective are dropped, as the three local fields cannot hold them.
  glm::decompose(local, localScale_, localRotation_, localPosition_, skew, perspective);
}

glm::vec3 Transform::Position() const { return glm::vec3(WorldMatrix()[3]); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::SetPosition(glm::vec3 position) {
  const Ref<Transform> parent = Parent();
  // Under an unrotated parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) is stored
  // as (2, 0, 0).
  localPosition_ = parent
                       ? glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(position, 1.0f))
                       : position;
}

// Multiplies the rotations alone, so scale in the ancestors has no part in the result.
glm::quat Transform::Rotation() const {
  const Ref<Transform> parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

Ref<Transform> Transform::Parent() const {
  const Ref<SceneObject> parent = Owner()->Parent();
  return parent ? parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
  Owner()->SetParent(parent ? parent->Owner().Get() : nullptr, keepWorldPlacement);
}

int Transform::ChildCount() const { return Owner()->ChildCount(); }
Ref<Transform> Transform::Child(int index) const { return Owner()->Child(index)->GetTransform(); }
int Transform::SiblingIndex() const { return Owner()->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { Owner()->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { Owner()->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { Owner()->SetAsLastSibling(); }

// Copies local values, which give the same world placement only under the same parent, as when
// `SceneObject::Attach` replaces a transform.
void Transform::CopyPlacement(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

}  // namespace Engine
