#pragma once

#include <string>

#include "reflect/annotations.h"

/// What a countdown writes into: a UI text component implements it beside `Engine::Component`.
class HOST_ONLY CountdownText {
 public:
  virtual ~CountdownText() = default;
  virtual void SetCountdownText(const std::string& text) = 0;
};
