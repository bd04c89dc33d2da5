#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/event.h"
#include "engine/scene/routine.h"
#include "reflect/hotfix.h"

/// Types that exist only to be reached from scripts in the tests.
namespace Sample {

enum class Colour { Red = 1, Green = 2 };

/// A plain record that scripts pass as a table.
struct Settings {
  SCRIPT_RECORD;
  int level = 1;
  std::string name;
  Callback<int(int)> twice;
};

/// Counts the instances alive, so that tests see what Lua lets go of.
class HOTFIXABLE Counter : public Object {
 public:
  enum class Mode { Plain = 0, Loud = 3 };

  Counter() = default;
  explicit Counter(int start) : value(start) {}
  ~Counter() override { --alive; }

  int Add(int amount);
  int Add(int a, int b);
  std::string Add(const std::string& text);
  static int Twice(int value);
  int get_Doubled() const;
  void set_Doubled(int doubled);
  /// Writes the quotient and the remainder.
  bool Divide(int divisor, int& quotient, int& remainder);
  Ref<Counter> Self();
  Ref<Counter> Fresh();
  int CallBack(const Callback<int(int)>& function, int argument);
  std::int8_t Small(std::int8_t value);
  Colour Paint(Colour colour);
  Settings Configure(const Settings& settings);
  void Kill() { dead = true; }
  bool IsAlive() const override { return !dead; }

  int value = 0;
  bool dead = false;
  Event<void(int)> Changed;
  Callback<void()> kept;
  static inline int alive = 0;

 private:
  int Secret() const { return 42; }
  [[maybe_unused]] int hidden = 7;

  struct Counting {
    Counting() { ++alive; }
  } counting_;
};

/// A hooked class with operations that scripts cannot replace, which the hook coverage finds.
class HOTFIXABLE HalfHooked : public Object {
 public:
  int Hooked(int value);
  /// Lacks its hook line.
  int Forgotten(int value);
  /// Kept from scripts, so it has no slot.
  HOST_ONLY int Kept(int value);
  /// A routine that opens with its hook and then gives the steps, which have none.
  Engine::Routine Steps(int count);
};

/// Has no hotfix hook.
class Plain : public Object {
 public:
  virtual int Value() const { return 5; }
};

class Derived : public Plain {
 public:
  int Value() const override { return 6; }
};

}  // namespace Sample
