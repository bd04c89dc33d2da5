#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <variant>

#include "core/lua/lua_env.h"
#include "sdk/cloud/facade/nimbra.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"

/// The game-cloud services as a script uses them: the engine on the headless back end, a Lua
/// environment, the SDK started, and the development server, whose deployment the script reads
/// as the global `deployment`.
class CloudServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    env = New<Embla::LuaEnv>();
    ASSERT_TRUE(Nimbra::INimbra::get_Instance()
                    ->Initialize(New<Nimbra::InitializeInfo>(7, "0123456789abcdef0123456789abcdef"))
                    ->IsSuccess());
    env->DoString(std::string("deployment = { echo = '") +
                  server.Deployment()["sockets"]["echo"].get<std::string>() + "', udp = '" +
                  server.Deployment()["sockets"]["udp"].get<std::string>() + "', gateway = '" +
                  server.Deployment()["sockets"]["gateway"].get<std::string>() + "' }");
  }

  /// Runs frames in real time until the Lua expression holds; false after `seconds`.
  bool WaitFor(const std::string& expression, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Step();
      const auto values = env->DoString("return (" + expression + ") and true or false");
      if (!values.empty() && std::holds_alternative<bool>(values[0]) && std::get<bool>(values[0])) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  DevServer server;
  Ref<Embla::LuaEnv> env;
};
