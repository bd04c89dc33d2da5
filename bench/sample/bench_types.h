#pragma once

#include "reflect/object.h"

/// What the binding benchmark calls from Lua through the generated tables.
namespace BenchSample {

class Point : public Object {
 public:
  int Get() const { return value; }
  Ref<Point> Self() { return RefTo(this); }

  int value = 7;
};

}  // namespace BenchSample
