#pragma once

#include <glm/vec2.hpp>

#include "engine/input/pointer_handler.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_rect.h"

/// A view onto content larger than itself: dragging moves `content` (a child of the viewport)
/// on the enabled axes, kept so that the content covers the viewport wherever it can. The
/// scrollbars follow the position and move it when dragged. A disabled scroll view ignores
/// pointers. Main thread.
namespace Engine {

class ScrollView : public PointerHandler {
 public:
  Ref<UiRect> content;
  /// The visible area; empty for the scroll view's own rectangle.
  Ref<UiRect> viewport;
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  /// 0 to 1 on each axis: (0, 0) shows the content's lower-left corner, (0, 1) its upper left.
  glm::vec2 get_normalizedPosition();
  void set_normalizedPosition(glm::vec2 position);
  float get_horizontalNormalizedPosition() { return get_normalizedPosition().x; }
  void set_horizontalNormalizedPosition(float value);
  float get_verticalNormalizedPosition() { return get_normalizedPosition().y; }
  void set_verticalNormalizedPosition(float value);

  /// Stops a drag that is under way.
  void StopMovement() { dragging_ = false; }

  HOST_ONLY unsigned HandledEvents() const override {
    return kInitializeDrag | kBeginDrag | kDrag | kEndDrag;
  }
  void OnBeginDrag(const Ref<PointerEventData>& eventData) override;
  void OnDrag(const Ref<PointerEventData>& eventData) override;
  void OnEndDrag(const Ref<PointerEventData>& eventData) override;
  void OnFirstFrame() override;
  void OnFrame() override;

 protected:
  Ref<UiRect> View() const;
  /// The content's and the view's bounds (x0, y0, x1, y1) in the view's space.
  HOST_ONLY void Bounds(glm::vec4& contentBounds, glm::vec4& viewBounds);
  /// Moves the content by `change` within the allowed range and shows it on the scrollbars.
  HOST_ONLY void MoveContent(glm::vec2 change);
  HOST_ONLY void ShowOnScrollbars();

 private:
  bool dragging_ = false;
  glm::vec2 grab_{0.0f};
  glm::vec2 contentStart_{0.0f};
  // The scrollbar values last shown, to tell when the player moved a scrollbar.
  glm::vec2 shown_{-1.0f};
};

}  // namespace Engine
