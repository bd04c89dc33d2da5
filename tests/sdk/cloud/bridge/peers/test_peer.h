#pragma once

#include <functional>
#include <string>
#include <vector>

#include "reflect/annotations.h"
#include "sdk/cloud/bridge/helvar_object.h"

/// A peer that notes what reaches it, for the tests of the object bridge.
namespace Nimbra::Test {

class Peer : public HelvarObject {
 public:
  Peer() = default;
  Peer(bool reflectible, bool acceptUpdates) : HelvarObject(reflectible, acceptUpdates) {}

  void OnConnected(const std::string& text) { seen.push_back("text " + text); }
  void OnCount(int value) { seen.push_back("count " + std::to_string(value)); }
  // A message finds the second of these, past the first, whose parameter does not fit.
  void OnPick(int value) { seen.push_back("pick number " + std::to_string(value)); }
  void OnPick(const std::string& text) { seen.push_back("pick text " + text); }

  void OnUpdate(float) override {
    seen.push_back("update");
    if (onUpdate) onUpdate();
  }
  void OnTimeOut() override { seen.push_back("timeout"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnDisable() override { seen.push_back("disable"); }
  void PerformVoidMethodWithParam(std::int32_t methodId, const std::string& param) override {
    seen.push_back("void " + std::to_string(methodId) + " " + param);
  }
  void OnNativeResult(const std::string& function, const Ref<Result>& result) override {
    seen.push_back("result " + function);
    results.push_back(result);
  }

  std::vector<std::string> seen;
  std::vector<Ref<Result>> results;
  HOST_ONLY std::function<void()> onUpdate;
};

}  // namespace Nimbra::Test
