#pragma once

#include <string>

#include "reflect/annotations.h"

/// What a program that clicks the client from outside needs to know: every button that a pointer
/// can press now, by its scene path and the screen point at its centre (pixels from the bottom
/// left). Main thread.
namespace HOST_ONLY ButtonReport {

/// "path@x,y" for each pressable button, in scene order, joined by " | "; "" for none.
std::string Describe();

}  // namespace ButtonReport
