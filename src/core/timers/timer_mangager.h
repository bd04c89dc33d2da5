#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// Dates in UTC+8 and countdown texts ("1天2时3分4秒") on UI texts that step once a second of
/// game time. A countdown's text is a UI text or a component that implements `CountdownText`; a
/// countdown whose text was destroyed is dropped at its next step. Main thread only.
class HOTFIXABLE TimerMangager : public RuvuZuve::MonoSingleton<TimerMangager> {
 public:
  struct TextTimer {
    Ref<Engine::Component> text;
    std::int64_t second = 0;
    float RunTime = 0;
  };

  /// The time in UTC+8 of a Unix time, as a plain date and time.
  DateTime GetDate(std::int64_t timestamp);
  /// The inverse of `GetDate`, to the nearest second (halves to even).
  std::int64_t GetTimeStamp(DateTime dateTime);
  /// {"year","month","day","hour","minute","second"} of `GetDate`; "" for 0 or less.
  std::string GetDate_LUA(std::int64_t timestamp);
  /// {"day","hour","minute","second"} of a duration; empty for a negative one. The same object
  /// serves every call.
  Json ToStopDescription(std::int64_t second);
  std::string ToStopDescription_LUA(std::int64_t second);

  /// Writes the countdown text of `second` into `text`, a UI text or a `CountdownText`.
  void ShowTextMessage(const Ref<Engine::Component>& text, std::int64_t second);
  /// Starts a countdown on `text`, or sets the seconds of the one it has; shows it at once.
  void RegisterTextTimer(const Ref<Engine::Component>& text, std::int64_t second);
  void UnRegisterTextTimer(const Ref<Engine::Component>& text);

  void OnFrame() override;

  Json ToStopDescriptionData = Json::object();
  HOST_ONLY std::vector<TextTimer> textTimers;
};
