#include "core/lua/export_lists.h"

std::vector<std::string> EmblaCustomExport::LuaCallCSharp() {
  return {// The tweening library: its enumerations, its tweens and their settings, its shortcuts,
          // the UI module, the path component and the visual manager.
          "Engine.AutoPlay", "Engine.AxisConstraint", "Engine.Ease", "Engine.LogBehaviour",
          "Engine.LoopType", "Engine.PathMode", "Engine.PathType", "Engine.RotateMode",
          "Engine.ScrambleMode", "Engine.TweenType", "Engine.UpdateType", "Engine.Tweens",
          "Engine.VirtualTween", "Engine.EaseFactory", "Engine.Tweener", "Engine.Tween",
          "Engine.Sequence", "Engine.TweenParams", "Engine.SequenceItem", "Engine.TweenShortcuts",
          "Engine.TweenUi", "Engine.TweenPath", "Engine.TweenVisualManager",
          // The UI's events, the button, the transform, the animator and the sprite atlas.
          "Engine.UiEvent", "Engine.UiEventBase", "Engine.ToggleEvent", "Engine.DropdownEvent",
          "Engine.InputFieldChangeEvent", "Engine.Button", "Engine.Transform", "Engine.Animator",
          "Engine.AnimatorStateInfo", "Engine.SpriteAtlas"};
}

std::vector<std::string> EmblaCustomExport::CSharpCallLua() {
  return {"bool",
          "float",
          "int",
          "nothing",
          "Transform, int",
          "Sprite, int",
          "ZereZaviHeroController",
          "Transform",
          "vector2 getter",
          "float getter",
          "vector2 setter",
          "Animator",
          "AnimatorStateInfo",
          "SpriteAtlas"};
}

std::vector<std::string> CoroutineConfig::LuaCallCSharp() { return {"CoroutineRunner"}; }

std::vector<std::string> CoroutineConfig::CSharpCallLua() { return {"routine"}; }
