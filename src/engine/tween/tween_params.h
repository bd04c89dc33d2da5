#pragma once

#include <string>

#include "engine/tween/tween_types.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// Settings that several tweens share; `Tween::SetAs` applies them.
namespace Engine {

class TweenParams : public Object {
 public:
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::string id;
  bool ignoreTimeScale = false;
  bool autoKill = true;
};

}  // namespace Engine
