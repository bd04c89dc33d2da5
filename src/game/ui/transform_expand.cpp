#include "game/ui/transform_expand.h"

#include "base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweener.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

void TransformExpand::DeleteAllChild(const Ref<Engine::Transform>& trf) {
  if (!trf) throw MissingObjectError("DeleteAllChild needs a node");
  for (int i = trf->ChildCount() - 1; i >= 0; --i) trf->Child(i)->Owner()->Destroy();
}

void TransformExpand::DoFadeChange(const Ref<Engine::Transform>& trf, float Value, float time1) {
  if (!trf) throw MissingObjectError("DoFadeChange needs a node");
  const Ref<Engine::SceneObject> object = trf->Owner();
  Ref<Engine::Graphic> graphic = object->GetComponent<Engine::Image>();
  if (!graphic) graphic = object->GetComponent<Engine::Text>();
  if (!graphic) return;
  Engine::Tweens::To([graphic] { return graphic->color.a; },
                     [graphic](float alpha) { graphic->color.a = alpha; }, Value, time1)
      ->SetTarget(graphic);
}

void TransformExpand::ResetIconRect(const Ref<Engine::Transform>& trf, float width, float height) {
  const Ref<Engine::UiRect> rect = trf.As<Engine::UiRect>();
  if (!rect) return;
  const glm::vec2 size = rect->Size();
  if (size.x == width || size.y == height) return;
  // An empty rectangle has no aspect to keep; fitting it would make its size NaN.
  if (size.x <= 0 || size.y <= 0) return;
  const glm::vec2 fitted = size.x > size.y ? glm::vec2(width, width / size.x * size.y)
                                           : glm::vec2(height / size.y * size.x, height);
  rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, fitted.x);
  rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, fitted.y);
}
