/*
 * Changes looks by swapping the material on UI graphics. Disabling, enabling and highlighting go
 * through `Walk`, which applies small helpers to a node and its active descendants, whereas a
 * colour change affects only the image of the given node. A graphic has one material slot, so the
 * latest change replaces the one before, and clearing the slot removes whichever look was set. The
 * earlier material is not remembered.
 */
#include "game/ui/image_material_controller.h"

#include <functional>

#include "base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "game/ui/button_controller.h"

namespace {

// Fills the field only while it is empty, so later calls share the material already there. A load
// that gave nothing is tried again next time.
void Load(Ref<Engine::Material>& material, const char* name) {
  if (!material.Get()) material = Engine::Material::Builtin(name);
}

const Ref<Engine::Transform>& Checked(const Ref<Engine::Transform>& node) {
  if (!node) throw MissingObjectError("no UI node given");
  return node;
}

// The node, then every active descendant.
void Walk(const Ref<Engine::SceneObject>& object,
          const std::function<void(const Ref<Engine::SceneObject>&)>& visit) {
  visit(object);
  for (const Ref<Engine::SceneObject>& child : object->Children()) {
    // An inactive child is skipped together with everything below it, even descendants whose own
    // flag is active. Shown later, it still has the look it had before the call. The starting node
    // itself is visited whether active or not.
    if (child->IsActiveSelf()) Walk(child, visit);
  }
}

// Covers each component derived from `Graphic`, not just the first one. A null material clears the
// slot.
void SetMaterial(const Ref<Engine::SceneObject>& object, const Ref<Engine::Material>& material) {
  for (const Ref<Engine::Component>& component : object->Components()) {
    if (auto* graphic = dynamic_cast<Engine::Graphic*>(component.Get())) {
      graphic->material = material;
    }
  }
}

void SetTouch(const Ref<Engine::SceneObject>& object, bool touch) {
  for (const Ref<Engine::Component>& component : object->Components()) {
    if (auto* graphic = dynamic_cast<Engine::Graphic*>(component.Get())) {
      graphic->raycastTarget = touch;
    }
  }
}

// Sets only a flag, which `ButtonController::OnClick` does not read; keeping touches away is the
// job of `SetTouch`.
void MarkButtons(const Ref<Engine::SceneObject>& object, bool enabled) {
  if (const Ref<ButtonController> controller = object->GetComponent<ButtonController>()) {
    controller->IsEnabled = enabled;
  }
}

Ref<Engine::Image> ImageOf(const Ref<Engine::Transform>& node) {
  const Ref<Engine::Image> image = Checked(node)->Owner()->GetComponent<Engine::Image>();
  if (!image) throw MissingObjectError("the node " + node->Owner()->Name() + " has no UI image");
  return image;
}

}  // namespace

void ImageMaterialController::DisableSprite(const Ref<Engine::Transform>& button,
                                            bool touchEnable) {
  HOTFIX(DisableSprite, button, touchEnable);
  // Loaded before the null check, so even a call without a button leaves the grey material ready.
  Load(disableMaterial, "Material/GrayImage");
  if (!button) return;
  const Ref<Engine::Material> grey = disableMaterial;
  Walk(button->Owner(), [&](const Ref<Engine::SceneObject>& object) {
    MarkButtons(object, false);
    SetMaterial(object, grey);
    SetTouch(object, touchEnable);
  });
}

// Makes each visited graphic touchable and clears its material, which also removes a highlight or
// a colour change. A button that is none is ignored, while the highlight methods throw for it.
void ImageMaterialController::EnabledSprite(const Ref<Engine::Transform>& button) {
  HOTFIX(EnabledSprite, button);
  if (!button) return;
  Walk(button->Owner(), [](const Ref<Engine::SceneObject>& object) {
    MarkButtons(object, true);
    SetMaterial(object, nullptr);
    SetTouch(object, true);
  });
}

void ImageMaterialController::HighLightSprite(const Ref<Engine::Transform>& imageT) {
  HOTFIX(HighLightSprite, imageT);
  Load(highLightMaterial, "Material/HighLight");
  const Ref<Engine::Material> light = highLightMaterial;
  Walk(Checked(imageT)->Owner(),
       [&](const Ref<Engine::SceneObject>& object) { SetMaterial(object, light); });
}

void ImageMaterialController::DisableHighLightSprite(const Ref<Engine::Transform>& imageT) {
  HOTFIX(DisableHighLightSprite, imageT);
  DisposeMaterial(imageT, true);
}

// Takes the material off the graphics without destroying it, so the shared ones held in the fields
// stay usable. With `changeChild` false only the node itself is cleared.
void ImageMaterialController::DisposeMaterial(const Ref<Engine::Transform>& imageT,
                                              bool changeChild) {
  HOTFIX(DisposeMaterial, imageT, changeChild);
  const Ref<Engine::SceneObject> object = Checked(imageT)->Owner();
  if (!changeChild) {
    SetMaterial(object, nullptr);
    return;
  }
  Walk(object, [](const Ref<Engine::SceneObject>& each) { SetMaterial(each, nullptr); });
}

void ImageMaterialController::ChangeImageColor_HSBC(const Ref<Engine::Transform>& imageT,
                                                    int Brightness, int Contrast, int Saturation,
                                                    int Hue) {
  HOTFIX(ChangeImageColor_HSBC, imageT, Brightness, Contrast, Saturation, Hue);
  // Maps -100..100 onto 0..1 with "no change" in the middle: -100 gives 0, 0 gives 0.5 and 50
  // gives 0.75. Values outside the range are not clamped.
  const auto half = [](int value) { return static_cast<float>(value) / 100.0f * 0.5f + 0.5f; };
  // Turns degrees into a fraction of a full circle, moving zero and negative hues up one turn: 90
  // gives 0.25, -90 gives 270 / 360 = 0.75, and 0 gives 1. The arguments change order here, from
  // brightness first to hue first.
  ChangeImageColor_HSBC_Set(imageT, static_cast<float>(Hue <= 0 ? Hue + 360 : Hue) / 360.0f,
                            half(Saturation), half(Brightness), half(Contrast));
}

void ImageMaterialController::ChangeImageColor_BCSH_Set(const Ref<Engine::Transform>& imageT,
                                                        float Brightness, float Contrast,
                                                        float Saturation, float Hue) {
  HOTFIX(ChangeImageColor_BCSH_Set, imageT, Brightness, Contrast, Saturation, Hue);
  ChangeImageColor_HSBC_Set(imageT, Hue, Saturation, Brightness, Contrast);
}

void ImageMaterialController::ChangeImageColor_HSBC_Set(const Ref<Engine::Transform>& imageT,
                                                        float Hue, float Saturation,
                                                        float Brightness, float Contrast) {
  HOTFIX(ChangeImageColor_HSBC_Set, imageT, Hue, Saturation, Brightness, Contrast);
  // Looked up first, so a node without an image throws before any material is loaded or copied.
  const Ref<Engine::Image> image = ImageOf(imageT);
  Load(changeColorHSBCMaterial, "Material/ChangeColor_HSBC");
  if (!changeColorHSBCMaterial) return;
  // The values are written to a copy; setting them on the shared material would recolour every
  // image that uses it.
  const Ref<Engine::Material> material = Engine::Material::Copy(changeColorHSBCMaterial);
  material->SetFloat("_Hue", Hue);
  material->SetFloat("_Saturation", Saturation);
  material->SetFloat("_Brightness", Brightness);
  material->SetFloat("_Contrast", Contrast);
  image->material = material;
}
