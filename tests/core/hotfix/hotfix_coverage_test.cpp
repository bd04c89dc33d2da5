#include <gmock/gmock.h>

#include "core/lua/lua_env.h"
#include "support/engine_fixture.h"
#include "support/hotfix_coverage.h"

// Grows by itself: every hooked class of the shell is walked, slot by slot.
class HotfixCoverage : public EngineTest {};

TEST_F(HotfixCoverage, EveryHookedOperationOpensWithItsHook) {
  const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  EXPECT_THAT(OperationsWithoutHook(*env, ""), testing::IsEmpty());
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
