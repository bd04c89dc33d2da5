#include "PelkMotraAdapter/adapter_state.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "PelkMotraAdapter/pelk_motra_adapter_entries.h"
#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "common/https_post.h"
#include "common/report_sender.h"

namespace Adapter {
namespace {

const Deployment::Setting<std::string> kAccountHost("hosts.web");
const Deployment::Setting<std::string> kCaFile("tls.caFile");

struct State {
  std::mutex mutex;
  void (*log)(int, const char*) = nullptr;
  std::string dataFolder;
  std::string host;
  std::string caFile;
  std::map<std::string, std::string> config;
};

// Never destroyed: the result thread logs through it until the process is gone.
State& TheState() {
  static State& state = *new State;
  return state;
}

std::atomic<PelkResultCallback> callback = nullptr;

ReportSender& ResultThread() {
  static ReportSender thread;
  return thread;
}

void ReadConfig(const std::string& file) {
  if (!Files::IsFile(file)) return;
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  for (const std::string& line : Strings::Split(Files::ReadText(file), "\n")) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || Strings::Trim(line).starts_with("#")) continue;
    state.config[std::string(Strings::Trim(line.substr(0, equals)))] =
        std::string(Strings::Trim(line.substr(equals + 1)));
  }
}

}  // namespace

void Log(int level, const std::string& message) {
  void (*log)(int, const char*) = nullptr;
  {
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    log = state.log;
  }
  if (log) log(level, ("PelkMotraAdapter: " + message).c_str());
}

std::string SessionFolder() {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  return state.dataFolder.empty() ? "" : state.dataFolder + "/PelkMotra";
}

std::string Config(const std::string& key) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  const auto found = state.config.find(key);
  return found == state.config.end() ? "" : found->second;
}

bool UpdateConfig(const std::string& json) {
  try {
    const Json update = ParseJson(json);
    if (!update.is_object()) return false;
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    for (const auto& [key, value] : update.items()) {
      state.config[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Post(std::function<std::optional<std::pair<int32_t, std::string>>()> work) {
  ResultThread().Post([work = std::move(work)] {
    std::optional<std::pair<int32_t, std::string>> result;
    try {
      result = work();
    } catch (const std::exception& failure) {
      Log(2, failure.what());
    }
    if (result) Ask(result->first, result->second);
  });
}

std::string Ask(int32_t methodId, const std::string& json) {
  const PelkResultCallback deliver = callback.load();
  if (!deliver) return "";
  char* answer = deliver(methodId, json.c_str());
  std::string text = answer ? answer : "";
  std::free(answer);
  return text;
}

Json Result(int32_t methodId, int32_t retCode, const std::string& retMsg) {
  return {{"methodNameID", methodId}, {"retCode", retCode}, {"retMsg", retMsg}};
}

void Deliver(int32_t methodId, const Json& result) {
  Post([methodId, text = WriteJson(result)] { return std::make_pair(methodId, text); });
}

std::optional<Json> Call(const std::string& path, const Json& body) {
  std::string host;
  std::string caFile;
  {
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    host = state.host;
    caFile = state.caFile;
  }
  if (host.empty()) return std::nullopt;
  const Https::Answer answer = Https::PostJson(host + path, WriteJson(body), caFile);
  if (answer.status != 200) {
    Log(1, path + " answered " + std::to_string(answer.status));
    return std::nullopt;
  }
  try {
    Json parsed = ParseJson(answer.body);
    if (parsed.is_object()) return parsed;
  } catch (const std::exception&) {
  }
  Log(1, path + " answered something that is not a JSON object");
  return std::nullopt;
}

char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace Adapter

NATIVE_ENTRY void native_library_start(const NativeHost* host) {
  Adapter::State& state = Adapter::TheState();
  {
    const std::lock_guard lock(state.mutex);
    state.log = host->log;
    state.dataFolder = Adapter::Text(host->dataFolder);
  }
  if (host->packageFolder && *host->packageFolder) {
    Adapter::ReadConfig(std::string(host->packageFolder) + "/PelkConfig.ini");
  }
  if (!host->deploymentFile || !*host->deploymentFile) return;
  try {
    Deployment::Load(host->deploymentFile);
    const std::lock_guard lock(state.mutex);
    state.host = *Adapter::kAccountHost;
    state.caFile = *Adapter::kCaFile;
  } catch (const std::exception& failure) {
    Adapter::Log(2, failure.what());
  }
}

NATIVE_ENTRY void setMotraCallback(PelkResultCallback result) { Adapter::callback.store(result); }
