// Stands in for the account SDK's adapter: records each call with its arguments as they arrived.

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "PelkMotraAdapter/game_agent_entries.h"
#include "PelkMotraAdapter/pelk_motra_adapter_entries.h"
#include "base/json.h"
#include "sdk/account/recording/recording_entries.h"

namespace {

std::mutex mutex;
Json calls = Json::array();
std::optional<std::string> answerText = "";
int32_t answerNumber = 0;
PelkResultCallback callback = nullptr;

Json Value(const char* text) { return text ? Json(text) : Json(); }
Json Value(int32_t number) { return number; }
Json Value(double number) { return number; }

char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

template <class R, class... A>
R Record(const char* name, const A&... values) {
  const std::lock_guard lock(mutex);
  calls.push_back({{"entry", name}, {"args", Json::array({Value(values)...})}});
  if constexpr (std::is_same_v<R, char*>) {
    return answerText ? Copy(*answerText) : nullptr;
  } else if constexpr (!std::is_void_v<R>) {
    return answerNumber;
  }
}

}  // namespace

#define RECORD_ENTRY(kind, result, name, id, parameters, arguments)                           \
  NATIVE_ENTRY result name parameters {                                                       \
    return std::apply([](const auto&... values) { return Record<result>(#name, values...); }, \
                      std::make_tuple arguments);                                             \
  }
PELK_ADAPTER_ENTRIES(RECORD_ENTRY)

NATIVE_ENTRY void setMotraCallback(PelkResultCallback result) {
  const std::lock_guard lock(mutex);
  callback = result;
  calls.push_back({{"entry", "setMotraCallback"}, {"args", Json::array()}});
}

NATIVE_ENTRY void motraCrashCallback() { Record<void>("motraCrashCallback"); }

NATIVE_ENTRY void GameAgent_callStatic(const char* method, const char* argumentsJson) {
  Record<void>("GameAgent_callStatic", method, argumentsJson);
}

NATIVE_ENTRY char* recording_take_calls() {
  const std::lock_guard lock(mutex);
  const std::string text = WriteJson(calls);
  calls = Json::array();
  return Copy(text);
}

NATIVE_ENTRY void recording_set_answers(const char* text, int32_t number) {
  const std::lock_guard lock(mutex);
  answerText = text ? std::optional<std::string>(text) : std::nullopt;
  answerNumber = number;
}

NATIVE_ENTRY char* recording_fire(int32_t methodId, const char* json, int32_t onOwnThread) {
  PelkResultCallback result = nullptr;
  {
    const std::lock_guard lock(mutex);
    result = callback;
  }
  if (!result) return Copy("");
  char* answer = nullptr;
  if (onOwnThread) {
    std::thread([&] { answer = result(methodId, json); }).join();
  } else {
    answer = result(methodId, json);
  }
  return answer;
}
