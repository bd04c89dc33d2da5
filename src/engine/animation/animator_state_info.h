#pragma once

#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// What an animator plays at the moment it was asked: a copy, not a live view.
namespace Engine {

class AnimatorStateInfo : public Object {
 public:
  std::string name;
  /// Seconds of the state's clip.
  float length = 0;
  /// Time in lengths of the clip: 0.5 half way through the first pass, 1.5 through the second.
  float normalizedTime = 0;
  float speed = 1;
  bool loop = false;

  bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace Engine
