/*
 * Converts between Unix times and UTC+8 dates, splits durations into days, hours, minutes and
 * seconds, and runs the countdowns shown on texts. `RegisterTextTimer` puts a countdown in a list
 * that `OnFrame` walks; both show the remaining time through `ShowTextMessage`, which builds on
 * `ToStopDescription`. Showing a text can change that list, so references into it must not be used
 * after such a call.
 */
#include "core/timers/timer_mangager.h"

#include <algorithm>

#include "core/services/farm_debugger.h"
#include "core/services/json_data_expand.h"
#include "core/timers/countdown_text.h"
#include "engine/time.h"
#include "engine/ui/text.h"

namespace {

// A fixed shift with no daylight saving: timestamp 0 becomes 08:00:00 on 1 January 1970.
constexpr std::int64_t kChinaOffset = 8 * 3600;

}  // namespace

DateTime TimerMangager::GetDate(std::int64_t timestamp) {
  HOTFIX(GetDate, timestamp);
  return DateTime::FromSeconds(timestamp + kChinaOffset);
}

std::int64_t TimerMangager::GetTimeStamp(DateTime dateTime) {
  HOTFIX(GetTimeStamp, dateTime);
  const std::int64_t micro = dateTime.ToMicroseconds();
  std::int64_t seconds = micro / 1000000;
  std::int64_t rest = micro % 1000000;
  // Division truncates toward zero, so a time before 1970 leaves a negative rest. Borrowing a
  // second makes it positive: -1 microsecond becomes second -1 with rest 999999, which then rounds
  // up to 0.
  if (rest < 0) {
    rest += 1000000;
    seconds -= 1;
  }
  // A half goes to the even second: 1.5 becomes 2 and 2.5 stays 2. The offset is even, so taking
  // it off afterwards does not change which second counts as even.
  if (rest > 500000 || (rest == 500000 && seconds % 2 != 0)) seconds += 1;
  return seconds - kChinaOffset;
}

std::string TimerMangager::GetDate_LUA(std::int64_t timestamp) {
  HOTFIX(GetDate_LUA, timestamp);
  if (timestamp <= 0) return "";
  const DateTime date = GetDate(timestamp);
  return WriteJson(Json{{"year", date.year},
                        {"month", date.month},
                        {"day", date.day},
                        {"hour", date.hour},
                        {"minute", date.minute},
                        {"second", date.second}});
}

Json TimerMangager::ToStopDescription(std::int64_t second) {
  HOTFIX(ToStopDescription, second);
  ToStopDescriptionData = Json::object();
  if (second < 0) return ToStopDescriptionData;
  const std::int64_t day = second / 86400;
  // For example, 93784 seconds are 1 day with 7384 left, then 2 hours with 184 left, then 3
  // minutes and 4 seconds.
  std::int64_t rest = second % 86400;
  const std::int64_t hour = rest / 3600;
  rest -= hour * 3600;
  ToStopDescriptionData["day"] = day;
  ToStopDescriptionData["hour"] = hour;
  ToStopDescriptionData["minute"] = rest / 60;
  ToStopDescriptionData["second"] = rest % 60;
  return ToStopDescriptionData;
}

std::string TimerMangager::ToStopDescription_LUA(std::int64_t second) {
  HOTFIX(ToStopDescription_LUA, second);
  // `ToStopDescription` gives an empty object for a negative duration; the Lua form returns zeros
  // instead, so its four keys are there in either case.
  if (second < 0) return R"({"day":0,"hour":0,"minute":0,"second":0})";
  return WriteJson(ToStopDescription(second));
}

void TimerMangager::ShowTextMessage(const Ref<Engine::Component>& text, std::int64_t second) {
  HOTFIX(ShowTextMessage, text, second);
  const Json parts = ToStopDescription(second);
  static constexpr std::pair<const char*, const char*> kUnits[] = {
      {"day", "天"}, {"hour", "时"}, {"minute", "分"}, {"second", "秒"}};
  std::string shown;
  for (const auto& [key, unit] : kUnits) {
    const std::int64_t value = JsonDataExpand::JsonDataTransformLong(parts, key);
    // Units at zero are left out: 3600 shows as "1时", and 0 gives an empty text.
    if (value > 0) shown += std::to_string(value) + unit;
  }
  // The UI's own text is what the game's screens hold; other components opt in.
  if (auto* label = dynamic_cast<Engine::Text*>(text.operator->())) {
    label->text = shown;
    return;
  }
  auto* target = dynamic_cast<CountdownText*>(text.operator->());
  if (!target) throw InvalidCastError(text->TypeName() + " is no text that shows a countdown");
  target->SetCountdownText(shown);
}

void TimerMangager::RegisterTextTimer(const Ref<Engine::Component>& text, std::int64_t second) {
  HOTFIX(RegisterTextTimer, text, second);
  if (!text) {
    FarmDebugger::LogWarning("注册有误！！！");
    return;
  }
  const auto found = std::find_if(textTimers.begin(), textTimers.end(),
                                  [&](const TextTimer& timer) { return timer.text == text; });
  // Only the seconds change for a text that is already listed. Its `RunTime` stays, so the second
  // in progress is not begun anew.
  if (found != textTimers.end()) {
    found->second = second;
  } else {
    textTimers.push_back({text, second, 0});
  }
  ShowTextMessage(text, second);
}

void TimerMangager::UnRegisterTextTimer(const Ref<Engine::Component>& text) {
  HOTFIX(UnRegisterTextTimer, text);
  const auto found = std::find_if(textTimers.begin(), textTimers.end(),
                                  [&](const TextTimer& timer) { return timer.text == text; });
  if (found != textTimers.end()) textTimers.erase(found);
}

void TimerMangager::OnFrame() {
  HOTFIX(OnFrame);
  // Read afresh at each step: showing a text may register or unregister countdowns.
  for (size_t i = 0; i < textTimers.size();) {
    TextTimer& timer = textTimers[i];
    if (!timer.text) {
      textTimers.erase(textTimers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The time is tested before the frame is added, so a step falls on the frame after the sum
    // reaches 1.
    if (timer.RunTime < 1.0f) {
      timer.RunTime += Engine::Time::DeltaTime();
      ++i;
      continue;
    }
    timer.RunTime = 0;
    timer.second -= 1;
    // Copied out of the entry because `ShowTextMessage` may add or remove countdowns, which can
    // leave `timer` dangling.
    const Ref<Engine::Component> text = timer.text;
    const std::int64_t left = timer.second;
    ShowTextMessage(text, left);
    // Removed by its text, not by `i`, since the entry may have moved meanwhile. `i` stays put
    // because the next entry slides into the gap.
    if (left <= 0) {
      UnRegisterTextTimer(text);
    } else {
      ++i;
    }
  }
}
