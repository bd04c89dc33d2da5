/*
 * Sizes are worked out on demand by climbing the chain of parent rectangles, while the position is
 * stored in the transform and corrected by Sync. Sync remembers the reference point it last saw
 * and shifts the local position by however far that point has since moved. Setters that touch an
 * anchor or the pivot therefore call it before and after the change.
 */
#include "engine/ui/ui_rect.h"

#include <glm/mat4x4.hpp>

#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// Empty before the rectangle is attached, and at the root.
const UiRect* ParentRect(const Transform& transform) {
  const Ref<SceneObject> owner = transform.Owner();
  const Ref<SceneObject> parent = owner ? owner->Parent() : nullptr;
  return parent ? dynamic_cast<const UiRect*>(parent->GetTransform().Get()) : nullptr;
}

}  // namespace

glm::vec2 UiRect::Size() const {
  const UiRect* parent = ParentRect(*this);
  const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

glm::vec4 UiRect::get_rect() const {
  const glm::vec2 size = Size();
  return glm::vec4(-pivot_ * size, size);
}

glm::vec2 UiRect::ReferencePoint() const {
  const UiRect* parent = ParentRect(*this);
  if (!parent) return glm::vec2(0.0f);
  const glm::vec4 area = parent->get_rect();
  const glm::vec2 low = glm::vec2(area.x, area.y) + anchorMin_ * glm::vec2(area.z, area.w);
  const glm::vec2 high = glm::vec2(area.x, area.y) + anchorMax_ * glm::vec2(area.z, area.w);
  return low + (high - low) * pivot_;
}

void UiRect::Sync() {
  const Ref<SceneObject> owner = Owner();
  const Ref<SceneObject> parent = owner ? owner->Parent() : nullptr;
  const void* parentObject = parent.Get();
  const glm::vec2 reference = ReferencePoint();
  // Moves the position only under the same parent; after a first call or a new parent it just
  // records the reference. With both anchors at 1 and a centred parent growing from 200 to 300
  // wide, the reference goes from 100 to 150 and x gains 50.
  if (synced_ && parentObject == syncedParent_ && reference != syncedReference_) {
    glm::vec3 position = LocalPosition();
    position.x += reference.x - syncedReference_.x;
    position.y += reference.y - syncedReference_.y;
    SetLocalPosition(position);
  }
  synced_ = true;
  syncedParent_ = parentObject;
  syncedReference_ = reference;
}

void UiRect::set_anchorMin(glm::vec2 value) {
  // Settles earlier parent changes against the old anchor; the second call then shifts by this
  // change alone.
  Sync();
  anchorMin_ = value;
  Sync();
}

void UiRect::set_anchorMax(glm::vec2 value) {
  Sync();
  anchorMax_ = value;
  Sync();
}

void UiRect::set_pivot(glm::vec2 value) {
  Sync();
  pivot_ = value;
  Sync();
}

void UiRect::set_sizeDelta(glm::vec2 value) {
  // One call is enough, as the reference point does not depend on the rectangle's own size.
  Sync();
  sizeDelta_ = value;
}

glm::vec2 UiRect::get_anchoredPosition() {
  Sync();
  return glm::vec2(LocalPosition()) - syncedReference_;
}

void UiRect::set_anchoredPosition(glm::vec2 value) {
  Sync();
  const glm::vec3 position = LocalPosition();
  SetLocalPosition(glm::vec3(syncedReference_ + value, position.z));
}

glm::vec2 UiRect::get_offsetMin() { return get_anchoredPosition() - sizeDelta_ * pivot_; }

glm::vec2 UiRect::get_offsetMax() {
  return get_anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void UiRect::set_offsetMin(glm::vec2 value) {
  // The opposite corner stays put. With pivot 0.5, size 100 and position 0, moving the offset from
  // -50 to -60 gives size 110 and position -5, so the upper offset is still 50.
  const glm::vec2 change = value - get_offsetMin();
  sizeDelta_ -= change;
  set_anchoredPosition(get_anchoredPosition() + change * (glm::vec2(1.0f) - pivot_));
}

void UiRect::set_offsetMax(glm::vec2 value) {
  const glm::vec2 change = value - get_offsetMax();
  sizeDelta_ += change;
  set_anchoredPosition(get_anchoredPosition() + change * pivot_);
}

void UiRect::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  const UiRect* parent = ParentRect(*this);
  const float parentSize = parent ? parent->Size()[i] : 0.0f;
  glm::vec2 delta = sizeDelta_;
  // A parent 200 wide with anchors 0 and 1 already gives 200, so a size of 150 needs a delta of
  // -50.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  set_sizeDelta(delta);
}

std::vector<glm::vec3> UiRect::GetWorldCorners() const {
  const glm::vec4 area = get_rect();
  const glm::mat4 world = WorldMatrix();
  std::vector<glm::vec3> corners;
  for (const glm::vec2 corner :
       {glm::vec2(area.x, area.y), glm::vec2(area.x, area.y + area.w),
        glm::vec2(area.x + area.z, area.y + area.w), glm::vec2(area.x + area.z, area.y)}) {
    corners.push_back(glm::vec3(world * glm::vec4(corner, 0.0f, 1.0f)));
  }
  return corners;
}

}  // namespace Engine
