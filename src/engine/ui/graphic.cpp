/*
 * Finds a graphic's rectangle by casting its object's transform.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

Ref<UiRect> Graphic::RectOf() const { return GetTransform().As<UiRect>(); }

}  // namespace Engine
