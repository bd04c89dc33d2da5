#pragma once

#include "core/services/mono_singleton.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// Switches the look of whole UI subtrees (a node and its active descendants, images and texts
/// alike): grey and untouchable for a disabled button, highlighted, or adjusted in hue,
/// saturation, brightness and contrast. The grey and highlight materials are loaded on first use
/// and kept; each colour change gets a new copy of its material. Main thread.
class HOTFIXABLE ImageMaterialController : public RuvuZuve::MonoSingleton<ImageMaterialController> {
 public:
  ImageMaterialController() = default;

  void DisableSprite(const Ref<Engine::Transform>& button, bool touchEnable);
  void EnabledSprite(const Ref<Engine::Transform>& button);
  void HighLightSprite(const Ref<Engine::Transform>& imageT);
  void DisableHighLightSprite(const Ref<Engine::Transform>& imageT);
  void DisposeMaterial(const Ref<Engine::Transform>& imageT, bool changeChild);
  /// Brightness, contrast and saturation from -100 to 100 (0 for no change), the hue in degrees.
  void ChangeImageColor_HSBC(const Ref<Engine::Transform>& imageT, int Brightness, int Contrast,
                             int Saturation, int Hue);
  void ChangeImageColor_BCSH_Set(const Ref<Engine::Transform>& imageT, float Brightness,
                                 float Contrast, float Saturation, float Hue);
  void ChangeImageColor_HSBC_Set(const Ref<Engine::Transform>& imageT, float Hue, float Saturation,
                                 float Brightness, float Contrast);

  Ref<Engine::Material> disableMaterial;
  Ref<Engine::Material> highLightMaterial;
  Ref<Engine::Material> changeColorHSBCMaterial;
};
