/*
 * Copies its five fields onto the object's UI rectangle once, at creation, overwriting the layout
 * values of a rectangle that is already there.
 */
#include "game/ui/rect_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

void RectLayout::OnCreate() {
  const Ref<Engine::SceneObject> owner = Owner();
  Ref<Engine::UiRect> rect = owner->GetComponent<Engine::UiRect>();
  if (!rect) rect = owner->AddComponent<Engine::UiRect>();
  rect->set_anchorMin(anchorMin);
  rect->set_anchorMax(anchorMax);
  rect->set_pivot(pivot);
  rect->set_sizeDelta(sizeDelta);
  rect->set_anchoredPosition(anchoredPosition);
}
