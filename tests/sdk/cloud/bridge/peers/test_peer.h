#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "reflect/annotations.h"
#include "sdk/cloud/bridge/helvar_object.h"

/// A peer that notes what reaches it, for the tests of the object bridge.
namespace Nimbra::Test {

class Peer : public HelvarObject {
 public:
  Peer() = default;
  Peer(bool reflectible, bool acceptUpdates) : HelvarObject(reflectible, acceptUpdates) {}

  void OnConnected(const std::string& text) { seen.push_back("text " + text); }
  void OnCount(std::int32_t value) { seen.push_back("count " + std::to_string(value)); }
  // A number of another width fits no native value.
  void OnWide(std::int64_t value) { seen.push_back("wide " + std::to_string(value)); }
  // A message finds the second of these, past the first, whose parameter does not fit.
  void OnPick(std::int32_t value) { seen.push_back("pick number " + std::to_string(value)); }
  void OnPick(const std::string& text) { seen.push_back("pick text " + text); }
  void OnDone(const Ref<Result>& result) {
    seen.push_back("done " + result->ToString());
    results.push_back(result);
  }
  // Each kind that carries bytes finds its own of these.
  void OnData(const Bytes& bytes) { seen.push_back("bytes " + std::to_string(bytes.size())); }
  void OnData(std::int32_t code, const Bytes& bytes) {
    seen.push_back("code " + std::to_string(code) + " bytes " + std::to_string(bytes.size()));
  }
  void OnData(const Ref<Result>& result, const Bytes& bytes) {
    seen.push_back("result " + result->ToString() + " bytes " + std::to_string(bytes.size()));
  }
  static void OnShared(std::int32_t value) { heard.push_back("shared " + std::to_string(value)); }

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

  std::vector<std::string> seen;
  std::vector<Ref<Result>> results;
  HOST_ONLY std::function<void()> onUpdate;
  inline static std::vector<std::string> heard;

 private:
  // Scripts cannot hold a pointer; the library still reaches this.
  void OnPointer(void* pointer) { seen.push_back(pointer ? "pointer" : "no pointer"); }
};

}  // namespace Nimbra::Test
