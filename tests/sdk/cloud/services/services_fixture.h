#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "core/lua/lua_env.h"
#include "sdk/cloud/cloud_fixture.h"
#include "sdk/cloud/facade/nimbra.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

/// The game-cloud services as a script uses them: the engine on the headless back end, a Lua
/// environment, the SDK started, and the development server, whose deployment the script reads
/// as the global `deployment`.
class CloudServicesTest : public CloudTest {
 protected:
  /// The deployment's texts, numbers and objects as a Lua table constructor.
  static std::string LuaLiteral(const Json& value) {
    if (value.is_object()) {
      std::string text = "{";
      for (const auto& [key, item] : value.items()) {
        text += "[ [==[" + key + "]==] ] = " + LuaLiteral(item) + ", ";
      }
      return text + "}";
    }
    if (value.is_string()) return "[==[" + value.get<std::string>() + "]==]";
    if (value.is_number() || value.is_boolean()) return value.dump();
    return "nil";
  }

  void SetUp() override {
    // Before the libraries load: they take the server's authority and the data folder then.
    Deployment::Load(server->DeploymentFile());
    Files::CreateFolders(DataFolder());
    NativeLibraries::SetHost({.dataFolder = DataFolder()});
    NativeLibraries::RestartLoaded();
    CloudTest::SetUp();
    env = New<Embla::LuaEnv>();
    ASSERT_TRUE(Nimbra::INimbra::get_Instance()
                    ->Initialize(New<Nimbra::InitializeInfo>(7, "0123456789abcdef0123456789abcdef"))
                    ->IsSuccess());
    env->DoString("deployment = " + LuaLiteral(server->Deployment()));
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

  std::string DataFolder() const { return folder.Path() + "/data"; }

  /// Stops the server and starts another in the same folder, on the same ports.
  void RestartServer() {
    server.reset();
    server = std::make_unique<DevServer>(folder);
  }
  /// Stops the server for good.
  void StopServer() { server.reset(); }

  TempFolder folder;
  std::unique_ptr<DevServer> server = std::make_unique<DevServer>(folder);
  Ref<Embla::LuaEnv> env;
};
