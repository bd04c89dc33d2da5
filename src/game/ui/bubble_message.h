#pragma once

#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// One queued toast: its text and the seconds to wait before it shows (0 or less for at once).
/// Toasts are told apart by identity, so two with the same text are two toasts.
class HOTFIXABLE BubbleMessage : public Object {
 public:
  BubbleMessage() = default;

  std::string msg;
  float delayTime = 0;
};
