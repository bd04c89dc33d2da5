#include "core/lua/export_lists.h"

std::vector<std::string> EmblaCustomExport::LuaCallCSharp() {
  return {// The tweening library's enumerations.
          "Engine.AutoPlay", "Engine.AxisConstraint", "Engine.Ease", "Engine.LogBehaviour",
          "Engine.LoopType", "Engine.PathMode", "Engine.PathType", "Engine.RotateMode",
          "Engine.ScrambleMode", "Engine.TweenType", "Engine.UpdateType",
          // Its tweens: the entry, the virtual tweens, the ease factory, the tweener, the tween,
          // the sequence, the parameters and the sequence item.
          "Engine.Tweens", "Engine.VirtualTween", "Engine.EaseFactory", "Engine.Tweener",
          "Engine.Tween", "Engine.Sequence", "Engine.TweenParams", "Engine.SequenceItem",
          // The vector tweener core: one tweener moves values of one to four numbers, so a
          // tween of a 3D vector (`Tweens.ToVector3`) is a `Tweener` too.
          "Engine.Tweener",
          // The tween callback: a tween takes plain callbacks (`Tween.OnComplete` and the others,
          // `Sequence.AppendCallback`), so the tween carries it.
          "Engine.Tween",
          // The tween extensions and the settings extensions: playing, pausing, killing and the
          // settings (`SetDelay`, `SetLoops`, `SetEase` ...) are operations of the tween itself.
          "Engine.Tween", "Engine.Tween",
          // The shortcut extensions, the UI module, the path component and the visual manager.
          "Engine.TweenShortcuts", "Engine.TweenUi", "Engine.TweenPath",
          "Engine.TweenVisualManager",
          // The 2D-vector getter and setter: callbacks that `Tweens.ToVector2` takes, so the
          // entry carries them.
          "Engine.Tweens", "Engine.Tweens",
          // The UI's events, the button and the transform.
          "Engine.UiEvent", "Engine.UiEventBase", "Engine.ToggleEvent", "Engine.DropdownEvent",
          "Engine.InputFieldChangeEvent", "Engine.Button", "Engine.Transform",
          // A callback taking a transform: the recycling list hands its cells back through one
          // (`returnObject`), so the list carries it.
          "Engine.RecyclingList",
          // The animator with its state record, and the sprite atlas.
          "Engine.Animator", "Engine.AnimatorStateInfo", "Engine.SpriteAtlas"};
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

std::vector<std::string> CoroutineConfig::LuaCallCSharp() { return {"Engine.SecondsWait"}; }

std::vector<std::string> CoroutineConfig::CSharpCallLua() { return {"routine"}; }
