/*
 * Turns three known names into an effect and gives each caller a material of its own, so setting a
 * parameter on one leaves the others alone. The effect is fixed at construction; only the float
 * parameters change later.
 */
#include "engine/render/material.h"

namespace Engine {

Material::Material(std::string name, MaterialEffect effect)
    : name_(std::move(name)), effect_(effect) {}

Ref<Material> Material::Builtin(const std::string& name) {
  MaterialEffect effect = MaterialEffect::None;
  if (name == "Material/GrayImage") {
    effect = MaterialEffect::Grey;
  } else if (name == "Material/HighLight") {
    effect = MaterialEffect::Highlight;
  } else if (name == "Material/ChangeColor_HSBC") {
    effect = MaterialEffect::ColorAdjust;
  } else {
    return nullptr;
  }
  Ref<Material> material = New<Material>(name, effect);
  if (effect == MaterialEffect::ColorAdjust) {
    // Stored explicitly because GetFloat answers 0 for a missing name, and a brightness of 0 would
    // multiply every colour to black.
    for (const char* parameter : {"_Hue", "_Saturation", "_Brightness", "_Contrast"}) {
      material->SetFloat(parameter, 0.5f);
    }
  }
  return material;
}

Ref<Material> Material::Copy(const Ref<Material>& source) {
  const Material& original = *source;
  Ref<Material> copy = New<Material>(original.name_, original.effect_);
  copy->floats_ = original.floats_;
  return copy;
}

float Material::GetFloat(const std::string& name) const {
  const auto found = floats_.find(name);
  return found == floats_.end() ? 0.0f : found->second;
}

}  // namespace Engine
