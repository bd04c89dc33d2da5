#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/transform.h"

/// The transform of a UI element: a rectangle placed by anchors (fractions of the parent's
/// rectangle), a pivot (a fraction of its own) and offsets, in canvas units. The anchored position
/// is the pivot's distance from the anchors' reference point, and stays what it is when the parent
/// is resized, the anchors move or the pivot moves, as in any anchored layout; the transform's
/// local position follows. Main thread.
namespace Engine {

enum class RectAxis { Horizontal, Vertical };

class UiRect : public Transform {
 public:
  glm::vec2 get_anchorMin() const { return anchorMin_; }
  void set_anchorMin(glm::vec2 value);
  glm::vec2 get_anchorMax() const { return anchorMax_; }
  void set_anchorMax(glm::vec2 value);
  glm::vec2 get_pivot() const { return pivot_; }
  void set_pivot(glm::vec2 value);
  /// The size beyond the distance between the anchors; the size itself when they meet.
  glm::vec2 get_sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(glm::vec2 value);
  glm::vec2 get_anchoredPosition();
  void set_anchoredPosition(glm::vec2 value);
  /// The lower-left and upper-right corners relative to the anchors.
  glm::vec2 get_offsetMin();
  void set_offsetMin(glm::vec2 value);
  glm::vec2 get_offsetMax();
  void set_offsetMax(glm::vec2 value);

  /// x, y (lower left, relative to the pivot), width and height in local units.
  glm::vec4 get_rect() const;
  glm::vec2 Size() const;
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  /// The corners in the world: lower left, upper left, upper right, lower right.
  std::vector<glm::vec3> GetWorldCorners() const;

  /// Moves the local position after the parent's rectangle, the anchors or the pivot changed, so
  /// that the anchored position stays. The engine calls it before it reads positions.
  HOST_ONLY void Sync();

 private:
  glm::vec2 ReferencePoint() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  bool synced_ = false;
  HOST_ONLY const void* syncedParent_ = nullptr;
  glm::vec2 syncedReference_{0.0f};
};

}  // namespace Engine
