#pragma once

#include <map>
#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// How a UI image or text is coloured beyond its tint: greyed (a disabled button), highlighted, or
/// adjusted by hue, saturation, brightness and contrast. A material is a filter on the texture it
/// is drawn with; the filtered copy is cached (see `FilteredTexture`). Main thread.
namespace Engine {

enum class MaterialEffect { None, Grey, Highlight, ColorAdjust };

class Material : public Object {
 public:
  Material() = default;
  HOST_ONLY Material(std::string name, MaterialEffect effect);

  /// The built-in materials "Material/GrayImage", "Material/HighLight" and
  /// "Material/ChangeColor_HSBC" (float parameters "_Hue", "_Saturation", "_Brightness" and
  /// "_Contrast", each 0.5 for no change, the hue in turns); empty for other names.
  static Ref<Material> Builtin(const std::string& name);

  /// A new material with the effect and parameters of `source`.
  static Ref<Material> Copy(const Ref<Material>& source);

  const std::string& Name() const { return name_; }
  MaterialEffect Effect() const { return effect_; }

  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  /// 0 for a parameter that was never set.
  float GetFloat(const std::string& name) const;
  bool HasProperty(const std::string& name) const { return floats_.contains(name); }

 private:
  std::string name_;
  MaterialEffect effect_ = MaterialEffect::None;
  std::map<std::string, float> floats_;
};

}  // namespace Engine
