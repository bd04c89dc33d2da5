#pragma once

#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// A call that a clip makes when an animator playing it passes `time`: the operation named
/// `functionName` on the components of the animator's object, found by name through the registry,
/// with one parameter (the text when there is one, else the float when it is not 0, else the int).
namespace Engine {

class AnimationEvent : public Object {
 public:
  float time = 0;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

}  // namespace Engine
