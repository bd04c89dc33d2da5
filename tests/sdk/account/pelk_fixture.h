#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "sdk/account/pelk_message_center.h"
#include "sdk/account/recording/recording_entries.h"
#include "support/engine_fixture.h"

/// The engine on the headless back end, with the recording library in place of the adapter and
/// the dispatcher started.
class PelkTest : public EngineTest {
 protected:
  void SetUp() override {
    NativeLibraries::Substitute("PelkMotraAdapter",
                                Files::InstallFolder() + "/lib/librecording-pelk.so");
    EngineTest::SetUp();
    savedLevel_ = Nimbra::Pelk::PelkLog::GetLevel();
    Nimbra::Pelk::PelkLog::SetLevel(0);
    Nimbra::Pelk::PelkMessageCenter::get_Instance()->Init();
    Calls();
  }

  void TearDown() override {
    EngineTest::TearDown();
    Nimbra::Pelk::PelkLog::SetLevel(savedLevel_);
  }

  /// The calls that reached the library since the last look: {"entry", "args"} each.
  static Json Calls() {
    return ParseJson(
        NativeLibraries::TakeText(NATIVE_CALL("PelkMotraAdapter", recording_take_calls)()));
  }

  static void SetAnswers(const char* text, int number) {
    NATIVE_CALL("PelkMotraAdapter", recording_set_answers)(text, number);
  }

  /// Hands a result to the dispatcher as the library does, and gives the callback's text.
  static std::string Fire(int methodId, const std::string& json, bool onOwnThread = false) {
    return NativeLibraries::TakeText(NATIVE_CALL("PelkMotraAdapter", recording_fire)(
        methodId, json.c_str(), onOwnThread ? 1 : 0));
  }

  /// The lines of that type that carry the binding's prefix, without it.
  std::vector<std::string> PelkLines(Engine::LogType type = Engine::LogType::Info) const {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(type)) {
      if (line.starts_with("Pelk : ")) lines.push_back(line.substr(7));
    }
    return lines;
  }

  bool Logged(const std::string& line, Engine::LogType type = Engine::LogType::Info) const {
    for (const std::string& each : PelkLines(type)) {
      if (each == line) return true;
    }
    return false;
  }

  bool LoggedStart(const std::string& start, Engine::LogType type = Engine::LogType::Info) const {
    for (const std::string& each : PelkLines(type)) {
      if (each.starts_with(start)) return true;
    }
    return false;
  }

 private:
  int32_t savedLevel_ = 0;
};
