/*
 * Runs a small Lua script against each entry of the export lists, so that a type which is listed
 * but cannot be used from scripts fails the test. The table of uses is matched to the list by
 * position, then each matching script runs in one shared environment with the helper functions
 * defined there. Scripts check themselves with Lua's assert, and Failures turns what they raise
 * into text for a single expectation. Callback types have no scripts of their own: their lists are
 * checked by size, and hand-written static_asserts check at compile time that such types convert.
 */
#include "core/lua/export_lists.h"

#include <gmock/gmock.h>

#include <glm/vec2.hpp>

#include "core/lua/convert.h"
#include "core/lua/lua_env.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"

// The helper returns its findings as text instead of asserting, so one run reports each entry that
// fails, and a failed IsEmpty prints them together.
class ExportLists : public EngineTest {
 protected:
  /// Runs each script in the same environment and gives the failures, each with its entry.
  std::vector<std::string> Failures(const std::vector<std::string>& names,
                                    const std::vector<std::pair<std::string, std::string>>& uses) {
    std::vector<std::string> failures;
    // One environment serves the whole table, so globals, live tweens and scene objects left by
    // one script are still there for the next. This is why scripts kill the tweens they don't
    // finish, and why new scripts should keep their own names local.
    const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
    // These are globals because each DoString is a separate chunk and would not see another
    // chunk's locals. Getter and setter share the global "value", which tween() resets to 0 before
    // it starts a tween towards 1. With linear ease, tween(1) followed by settle(0.5) therefore
    // leaves "value" near 0.5, whatever ran before. The duration is in the same unit as the step
    // given to settle.
    env->DoString(R"(
      function getter() return value end
      function setter(x) value = x end
      function tween(duration) value = 0 return CS.Engine.Tweens.To(getter, setter, 1, duration) end
      function settle(seconds) CS.Engine.Tweens.ManualUpdate(seconds, seconds) end
      function object() return CS.Engine.SceneObject.Create("Used") end
    )");
    // The loop follows the uses, not the names, so names beyond the last use are not reported
    // here; the caller compares the two sizes for that.
    for (size_t i = 0; i < uses.size(); ++i) {
      const auto& [name, script] = uses[i];
      // The bounds check comes first so that names[i] is not read past the end when the list is
      // the shorter one. Comparing by position, not by lookup, matters because names repeat:
      // "Engine.Tween" stands at four places, each with a different script. An entry inserted in
      // the middle shifts those after it, so the first message points to the change and later ones
      // may only follow from it.
      if (i >= names.size() || names[i] != name) {
        failures.push_back(fmt::format("entry {} is not {}", i + 1, name));
        // A script whose entry is misplaced is not run, as its result would be credited to the
        // wrong entry.
        continue;
      }
      // Catching per script lets the rest of the table run after a failure. A failed Lua assert
      // arrives here as an exception from DoString.
      try {
        env->DoString(script);
      } catch (const std::exception& failure) {
        // Entries are counted from 1, so the script at index 0 is reported as entry 1.
        failures.push_back(fmt::format("entry {} ({}): {}", i + 1, name, failure.what()));
      }
    }
    // The scripts' objects hold functions of the environment: collected now, they let it close
    // once the scene that holds them goes.
    env->DoString("collectgarbage() collectgarbage()");
    // Empty when each use matched its name and ran without error. Lua calls an object's finalizer
    // in one collection and frees the object in a later one, so the second pass above reaches what
    // the first only finalised.
    return failures;
  }
};

// Each entry of the host types that scripts call, in the list's order, with a script that uses it.
// Entries that the engine carries in another type name that type and use what it carries.
TEST_F(ExportLists, AScriptUsesEveryHostTypeOfTheLists) {
  // Expected values are chosen to be worked out by hand: InQuad at 0.5 is 0.5 * 0.5 = 0.25, and a
  // linear tween from 1 to 3 is at 2 after half its duration. Midway values of running tweens are
  // compared within 1e-5, since they are computed in floating point, while values at the end of a
  // tween are compared exactly. Scripts that pass a getter and setter keep the tweened value in a
  // local which both closures share.
  const std::vector<std::pair<std::string, std::string>> uses = {
      {"Engine.AutoPlay", "assert(CS.Engine.AutoPlay.All == 3)"},
      {"Engine.AxisConstraint", "assert(CS.Engine.AxisConstraint.Z == 8)"},
      {"Engine.Ease",
       "assert(CS.Engine.EaseFactory.Evaluate(CS.Engine.Ease.Linear, 0.25, 1.70158, 0) == 0.25)"},
      {"Engine.LogBehaviour", "assert(CS.Engine.LogBehaviour.ErrorsOnly == 2)"},
      {"Engine.LoopType",
       "local t = tween(1):SetLoops(2, CS.Engine.LoopType.Yoyo) "
       "assert(t:Loops() == 2) t:Kill()"},
      {"Engine.PathMode",
       "local p = object():AddComponent('Engine.TweenPath') "
       "p.pathMode = CS.Engine.PathMode.TopDown2D assert(p.pathMode == 2)"},
      {"Engine.PathType",
       "local at = CS.Engine.TweenPath.PointAt({{x = 0, y = 0, z = 0}, "
       "{x = 2, y = 0, z = 0}}, CS.Engine.PathType.Linear, 0.5) "
       "assert(at.x == 1)"},
      {"Engine.RotateMode", "assert(CS.Engine.RotateMode.LocalAxisAdd == 3)"},
      {"Engine.ScrambleMode", "assert(CS.Engine.ScrambleMode.Numerals == 4)"},
      {"Engine.TweenType",
       "local s = CS.Engine.Tweens.MakeSequence() "
       "assert(s:GetTweenType() == CS.Engine.TweenType.Sequence) s:Kill()"},
      {"Engine.UpdateType", "assert(CS.Engine.UpdateType.Manual == 3)"},
      {"Engine.Tweens",
       "tween(1):SetEase(CS.Engine.Ease.Linear) settle(0.5) "
       "assert(math.abs(value - 0.5) < 1e-5, value)"},
      {"Engine.VirtualTween",
       "local got CS.Engine.VirtualTween.Float(0, 10, 1, function(x) "
       "got = x end) settle(1) assert(got == 10)"},
      {"Engine.EaseFactory",
       "assert(CS.Engine.EaseFactory.Evaluate(CS.Engine.Ease.InQuad, 0.5, 1.70158, 0) "
       "== 0.25)"},
      {"Engine.Tweener", "local t = tween(1) assert(t:SetRelative(true) == t) t:Kill()"},
      {"Engine.Tween",
       "local t = tween(1) t:SetDelay(2) assert(t:Delay() == 2) t:Kill() "
       "assert(not t:IsActive())"},
      {"Engine.Sequence",
       "local hit local s = CS.Engine.Tweens.MakeSequence() "
       "s:AppendInterval(0.5):AppendCallback(function() hit = true end) "
       "settle(1) assert(hit)"},
      {"Engine.TweenParams",
       "local p = CS.Engine.TweenParams() p.delay = 3 "
       "local t = tween(1):SetAs(p) assert(t:Delay() == 3) t:Kill()"},
      {"Engine.SequenceItem",
       "local t = tween(1) local s = CS.Engine.Tweens.MakeSequence() "
       "s:Insert(1.5, t) assert(t:IsSequenced() and "
       "t:SequencedPosition() == 1.5) s:Kill()"},
      // The vector tweener core: a tween of a 3D vector.
      {"Engine.Tweener",
       "local v = {x = 0, y = 0, z = 0} CS.Engine.Tweens.ToVector3(function() "
       "return v end, function(x) v = x end, {x = 1, y = 2, z = 3}, 1) "
       "settle(1) assert(v.x == 1 and v.z == 3)"},
      // The tween callback.
      {"Engine.Tween",
       "local done tween(0.5):OnComplete(function() done = true end) settle(1) "
       "assert(done)"},
      // The tween extensions, then the settings extensions.
      {"Engine.Tween",
       "local t = tween(1) t:Pause() assert(not t:IsPlaying()) t:Play() "
       "assert(t:IsPlaying()) t:Complete() assert(t:IsComplete() and value == 1)"},
      {"Engine.Tween",
       "local t = tween(1):SetLoops(3, "
       "CS.Engine.LoopType.Restart):SetEase(CS.Engine.Ease.Linear):SetId('x') "
       "assert(t:Loops() == 3 and t:Id() == 'x') "
       "assert(CS.Engine.Tweens.KillById('x') == 1)"},
      {"Engine.TweenShortcuts",
       "local at = object():GetTransform() "
       "CS.Engine.TweenShortcuts.MoveTo(at, {x = 1, y = 0, z = 0}, 1) "
       "settle(1) assert(at:Position().x == 1)"},
      {"Engine.TweenUi",
       "local image = object():AddComponent('Engine.Image') "
       "CS.Engine.TweenUi.FillAmountTo(image, 0.5, 1) settle(1) "
       "assert(image.fillAmount == 0.5)"},
      {"Engine.TweenPath",
       "local p = object():AddComponent('Engine.TweenPath') "
       "p.waypoints = {{x = 1, y = 0, z = 0}} p:DoPlay() "
       "assert(p:GetTween():IsPlaying()) p:DoKill()"},
      {"Engine.TweenVisualManager",
       "local m = object():AddComponent('Engine.TweenVisualManager') "
       "m.onHide = CS.Engine.VisualOnHide.Kill "
       "assert(m.onHide == CS.Engine.VisualOnHide.Kill)"},
      // The 2D-vector getter, then the setter.
      {"Engine.Tweens",
       "local v = {x = 0, y = 0} CS.Engine.Tweens.ToVector2(function() return v "
       "end, function(x) v = x end, {x = 2, y = 4}, 1) settle(1) "
       "assert(v.x == 2 and v.y == 4)"},
      {"Engine.Tweens",
       "local got CS.Engine.Tweens.ToVector2(function() return {x = 1, y = 1} "
       "end, function(x) got = x end, {x = 3, y = 3}, 1):SetEase("
       "CS.Engine.Ease.Linear) settle(0.5) "
       "assert(math.abs(got.x - 2) < 1e-5 and math.abs(got.y - 2) < 1e-5)"},
      {"Engine.UiEvent",
       "local e, n = CS.Engine.UiEvent(), 0 e:AddListener(function() n = n + 1 "
       "end) e:Invoke() assert(n == 1)"},
      {"Engine.UiEventBase",
       "local e = CS.Engine.ToggleEvent() e:AddListener(function() end) "
       "local base = cast(e, CS.Engine.UiEventBase) "
       "assert(base:GetListenerCount() == 1) base:RemoveAllListeners() "
       "assert(e:GetListenerCount() == 0)"},
      {"Engine.ToggleEvent",
       "local e, got = CS.Engine.ToggleEvent() e:AddListener(function(on) "
       "got = on end) e:Invoke(true) assert(got == true)"},
      {"Engine.DropdownEvent",
       "local e, got = CS.Engine.DropdownEvent() e:AddListener("
       "function(i) got = i end) e:Invoke(2) assert(got == 2)"},
      {"Engine.InputFieldChangeEvent",
       "local e, got = CS.Engine.InputFieldChangeEvent() "
       "e:AddListener(function(t) got = t end) e:Invoke('abc') "
       "assert(got == 'abc')"},
      {"Engine.Button",
       "local b, n = object():AddComponent('Engine.Button'), 0 "
       "b.onClick:AddListener(function() n = n + 1 end) b.onClick:Invoke() "
       "assert(n == 1 and b.interactable)"},
      {"Engine.Transform",
       "local at = object():GetTransform() "
       "at:SetLocalPosition({x = 1, y = 2, z = 3}) "
       "assert(at:LocalPosition().y == 2)"},
      // The callback taking a transform, which the recycling list holds.
      {"Engine.RecyclingList",
       "local view = object() view:AddComponent('Engine.UiRect').sizeDelta = {x = 100, y = 100} "
       "local list = view:AddComponent('Engine.RecyclingList') "
       "list.content = CS.Engine.SceneObject.Create('Content', view):AddComponent('Engine.UiRect') "
       "local cell, back = CS.Engine.SceneObject.Create('Cell', "
       "view):AddComponent('Engine.UiRect') "
       "cell.sizeDelta = {x = 100, y = 40} "
       "list.getObject = function() return cell end "
       "list.returnObject = function(t) back = t end "
       "list.totalCount = 1 list:RefillCells(0) list:ClearCells() "
       "assert(back == cell)"},
      {"Engine.Animator",
       "local a = object():AddComponent('Engine.Animator') "
       "assert(not a:HasState(0, 'Idle'))"},
      {"Engine.AnimatorStateInfo",
       "local info = CS.Engine.AnimatorStateInfo() info.name = 'Run' "
       "assert(info:IsName('Run') and not info:IsName('Idle'))"},
      {"Engine.SpriteAtlas",
       "local atlas = CS.Engine.SpriteAtlas('icons') assert(atlas:Name() == "
       "'icons' and atlas:SpriteCount() == 0 and atlas:GetSprite('x') == nil)"},
  };
  const std::vector<std::string> names = EmblaCustomExport::LuaCallCSharp();
  // The size is fixed on purpose: a new entry in the list fails here until a script for it joins
  // the table. EXPECT rather than ASSERT lets Failures still run and name the entries that differ.
  EXPECT_EQ(names.size(), 40u);
  // Needed beside Failures, which would pass over names left without a use at the end of the list.
  EXPECT_EQ(uses.size(), names.size());
  EXPECT_THAT(Failures(names, uses), testing::IsEmpty());

  // ElementsAre accepts exactly this one entry, so an addition to the coroutine list fails here
  // too.
  EXPECT_THAT(CoroutineConfig::LuaCallCSharp(), testing::ElementsAre("Engine.SecondsWait"));
  // This call builds a second environment, so nothing from the table above reaches it. 1.5 has an
  // exact binary form, which lets the script compare with ==.
  EXPECT_THAT(
      Failures(CoroutineConfig::LuaCallCSharp(),
               {{"Engine.SecondsWait", "assert(CS.Engine.SecondsWait(1.5).seconds == 1.5)"}}),
      testing::IsEmpty());
  // Only the sizes are checked for the callback lists. The static_asserts below spell out their
  // types and do not read these lists, so a changed signature that leaves the size alone goes
  // unnoticed here.
  EXPECT_EQ(EmblaCustomExport::CSharpCallLua().size(), 14u);
  EXPECT_EQ(CoroutineConfig::CSharpCallLua().size(), 1u);
}

// The callback types of the lists convert from Lua functions; the build stops if one does not.
static_assert(Embla::Convertible<Callback<void(bool)>> &&
              Embla::Convertible<Callback<void(float)>> &&
              Embla::Convertible<Callback<void(int)>> && Embla::Convertible<Callback<void()>>);
// Each signature is a separate Callback type, so the transform callback with an index says nothing
// about the one without; both are asserted. The recycling list script above assigns a function of
// the latter shape.
static_assert(Embla::Convertible<Callback<void(Ref<Engine::Transform>, int)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::Sprite>, int)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::Transform>)>>);
// Getter and setter shapes. A getter's result also has to travel from Lua to C++, as when a script
// returns {x = 1, y = 1} for a glm::vec2.
static_assert(Embla::Convertible<Callback<glm::vec2()>> && Embla::Convertible<Callback<float()>> &&
              Embla::Convertible<Callback<void(glm::vec2)>>);
// No script in the table passes a function of these shapes, so this is the check they get here.
static_assert(Embla::Convertible<Callback<void(Ref<Engine::Animator>)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::AnimatorStateInfo>)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::SpriteAtlas>)>>);
// A Lua function also serves where a routine is taken.
static_assert(Embla::Convertible<Engine::Routine>);
