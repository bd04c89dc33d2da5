#pragma once

#include <string>

#include "core/lua/lua_env.h"
#include "sdk/account/pelk_fixture.h"

/// The account SDK over the recording library, with a Lua environment: the unified layer's only
/// caller is a script, so the tests speak to it from one.
class UnifiedTest : public PelkTest {
 protected:
  void SetUp() override {
    PelkTest::SetUp();
    env = New<Embla::LuaEnv>();
    Lua("Zyq = CS.Zyq");
  }

  void TearDown() override {
    env = {};
    PelkTest::TearDown();
  }

  void Lua(const std::string& chunk) { env->DoString(chunk); }

  /// The failure that a chunk raises, or "(no failure)".
  std::string FailureOf(const std::string& chunk) {
    try {
      env->DoString(chunk);
    } catch (const std::exception& failure) {
      return failure.what();
    }
    return "(no failure)";
  }

  /// A text that the chunk's `return` gives.
  std::string Text(const std::string& chunk) {
    Lua("__text = tostring((function() " + chunk + " end)())");
    return Eval("__text");
  }

  std::string Eval(const std::string& global) {
    Lua("__out = tostring(" + global + ")");
    return env->Global()->Get<std::string>("__out");
  }

  Ref<Embla::LuaEnv> env;
};
