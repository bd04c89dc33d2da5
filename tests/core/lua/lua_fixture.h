#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/lua/lua_env.h"
#include "reflect/registry.h"
#include "support/no_hotfixes.h"

/// A fresh Lua environment per test, whose "print" lines are kept.
class LuaTest : public testing::Test {
 protected:
  LuaTest() {
    Embla::LuaEnv::SetPrintSink([this](const std::string& line) { printed.push_back(line); });
    env = New<Embla::LuaEnv>();
  }

 public:
  ~LuaTest() override { Embla::LuaEnv::SetPrintSink(nullptr); }

  // A hotfix stays in its operation's slot, beyond the environment that installed it, so every
  // test takes back what its scripts put into the sample types.
  void TearDown() override {
    for (const Reflect::Type* type : Reflect::AllTypes()) {
      if (!std::string_view(type->name).starts_with("Sample.")) continue;
      for (const auto* methods : {&type->methods, &type->constructors}) {
        for (const Reflect::Method& method : *methods) {
          if (method.slot) method.slot->Set(nullptr);
        }
      }
    }
  }

 protected:
  /// Runs a chunk whose asserts are the test; the stack must be as high afterwards as before.
  void Run(const std::string& chunk) {
    const int height = lua_gettop(env->State());
    env->DoString(chunk);
    EXPECT_EQ(lua_gettop(env->State()), height);
  }

  /// The text of the failure that a chunk raises, and a check that it left the stack and lock.
  std::string FailureOf(const std::string& chunk) {
    const int height = lua_gettop(env->State());
    std::string text = "(no failure)";
    try {
      env->DoString(chunk);
    } catch (const std::exception& failure) {
      text = failure.what();
    }
    EXPECT_EQ(lua_gettop(env->State()), height) << chunk;
    std::thread other([&] {
      EXPECT_TRUE(env->luaLock().try_lock()) << "the lock is still taken after " << chunk;
      env->luaLock().unlock();
    });
    other.join();
    return text;
  }

  std::vector<std::string> printed;
  Ref<Embla::LuaEnv> env;
};
