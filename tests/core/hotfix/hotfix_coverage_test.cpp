#include <gmock/gmock.h>

#include "core/lua/lua_env.h"
#include "reflect/registry.h"
#include "support/engine_fixture.h"
#include "support/hotfix_coverage.h"

// Grows by itself: every hooked class of the shell is walked, slot by slot.
class HotfixCoverage : public EngineTest {};

TEST_F(HotfixCoverage, EveryHookedOperationOpensWithItsHook) {
  const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  EXPECT_THAT(OperationsWithoutHook(*env, ""), testing::IsEmpty());
}

// The game's own classes carry the hook, plain records too; the SDK bindings, the constant tables
// and the helpers that the game leaves alone carry none.
TEST_F(HotfixCoverage, TheHookSitsOnTheGamesOwnClassesAndNotOnTheBindings) {
  const struct {
    const char* type;
    bool hooked;
  } cases[] = {
      {"BubbleMessage", true},
      {"PlayerHeadAndNameInfo", true},
      {"CropConfig", true},
      {"ToolTipsManager", true},
      {"ZereZaviMainViewController", true},
      {"MouseHoverManager", false},
      {"Rotate", false},
      {"TransformExpand", false},
      {"ZereZaviHeroConsts", false},
      {"ZereZaviMonsterConsts", false},
      {"AssetBundlesConfig", false},
      {"HeroAssetsConfig", false},
      {"AssetBundlesOtherConfig", false},
      {"Zyq.UnionAdapterAPI", false},
      {"Zyq.SDKService", false},
      {"Zyq.Pelk.PelkAccountService", false},
      {"Zyq.Pelk.DataConverter", false},
      {"Zyq.ZyqLoginResult", false},
  };
  for (const auto& each : cases) {
    const Reflect::Type* type = Reflect::Find(std::string_view(each.type));
    ASSERT_NE(type, nullptr) << each.type;
    EXPECT_EQ(type->isHotfixable, each.hooked) << each.type;
  }
}

TEST_F(HotfixCoverage, AMemberTemplateHasOneSlotBeforeItsPlainOverload) {
  const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  env->DoString(R"(
    local M = CS.ModuleManager
    embla.hotfix(M, "getModule", function() return nil end)
    assert(embla.access(M, "__Hotfix0_getModule") and embla.access(M, "__Hotfix1_getModule"))
    assert(M.One():getModule("Anything") == nil)
    embla.hotfix(M, "getModule", nil)
  )");
}
