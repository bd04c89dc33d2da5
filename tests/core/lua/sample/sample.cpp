/*
 * Sample types whose methods the Lua tests call and replace. In the methods that carry it, the
 * HOTFIX line comes first, so a replacement can act before the body changes any state.
 */
#include "sample/sample.h"

namespace Sample {

int Counter::Add(int amount) {
  HOTFIX(Add, amount);
  value += amount;
  Changed(value);
  return value;
}

int Counter::Add(int a, int b) {
  HOTFIX(Add, a, b);
  // Goes through the one-argument overload, so a hotfix there applies here too, and Changed is
  // raised once for the sum.
  return Add(a + b);
}

std::string Counter::Add(const std::string& text) {
  HOTFIX(Add, text);
  return text + std::to_string(value);
}

int Counter::Twice(int value) {
  HOTFIX_STATIC(Counter, Twice, value);
  return value * 2;
}

int Counter::get_Doubled() const {
  HOTFIX(get_Doubled);
  return value * 2;
}

void Counter::set_Doubled(int doubled) {
  HOTFIX(set_Doubled, doubled);
  // Integer division drops the odd part: setting 7 stores 3, which reads back as 6.
  value = doubled / 2;
}

bool Counter::Divide(int divisor, int& quotient, int& remainder) {
  HOTFIX(Divide, divisor, quotient, remainder);
  // Thrown before either output is written, so both keep the caller's values.
  if (divisor == 0) throw ArgumentError("division by zero");
  quotient = value / divisor;
  remainder = value % divisor;
  return true;
}

Ref<Counter> Counter::Self() {
  HOTFIX(Self);
  return RefTo(this);
}

Ref<Counter> Counter::Fresh() {
  HOTFIX(Fresh);
  return New<Counter>(value);
}

int Counter::CallBack(const Callback<int(int)>& function, int argument) {
  HOTFIX(CallBack, function, argument);
  // Captured by copy, because the call may come after the referenced parameters are gone.
  kept = [function, argument] { function(argument); };
  return function(argument);
}

std::int8_t Counter::Small(std::int8_t value) {
  HOTFIX(Small, value);
  return value;
}

Colour Counter::Paint(Colour colour) {
  HOTFIX(Paint, colour);
  return colour;
}

Settings Counter::Configure(const Settings& settings) {
  HOTFIX(Configure, settings);
  Settings changed = settings;
  // An empty function leaves the level as it was.
  changed.level = settings.twice ? settings.twice(settings.level) : settings.level;
  return changed;
}

int HalfHooked::Hooked(int value) {
  HOTFIX(Hooked, value);
  return value;
}

int HalfHooked::Forgotten(int value) { return value; }

int HalfHooked::Kept(int value) { return value; }

namespace {

Engine::Routine CountFrames(int count) {
  for (int i = 0; i < count; ++i) co_await Engine::NextFrame();
}

}  // namespace

Engine::Routine HalfHooked::Steps(int count) {
  HOTFIX(Steps, count);
  return CountFrames(count);
}

}  // namespace Sample
