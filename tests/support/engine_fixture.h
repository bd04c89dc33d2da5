#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"

/// Starts the engine on the headless back end with an empty scene and a fixed random seed, and
/// stops it after the test. `Step` runs frames; `LogLines` holds every log line of the test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    backend_ = backend.get();
    Engine::Loop::Start(std::move(backend));
    Engine::Random::SetSeed(1);
    Engine::Log::Received.Add(listener_);
  }

  void TearDown() override {
    Engine::Loop::Stop();
    Engine::Log::Received.Remove(listener_);
  }

  /// Stops the engine and starts the next one, as a process that runs the engine twice does.
  void RestartEngine() {
    Engine::Loop::Stop();
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    backend_ = backend.get();
    Engine::Loop::Start(std::move(backend));
  }

  /// Runs `frames` frames, each `seconds` long.
  void Step(int frames = 1, double seconds = 1.0 / 60) { backend_->Step(frames, seconds); }

  /// The lines of that type logged so far.
  std::vector<std::string> Lines(Engine::LogType type) const {
    std::vector<std::string> lines;
    const std::lock_guard lock(log_->mutex);
    for (const auto& [lineType, text] : log_->lines) {
      if (lineType == type) lines.push_back(text);
    }
    return lines;
  }

  Engine::HeadlessBackend* backend_ = nullptr;

 private:
  // Lines may come from any thread.
  struct LogBook {
    std::mutex mutex;
    std::vector<std::pair<Engine::LogType, std::string>> lines;
  };
  std::shared_ptr<LogBook> log_ = std::make_shared<LogBook>();
  Callback<void(Engine::LogType, const std::string&)> listener_ =
      [log = log_](Engine::LogType type, const std::string& text) {
        const std::lock_guard lock(log->mutex);
        log->lines.emplace_back(type, text);
      };
};
