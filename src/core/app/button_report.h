#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "reflect/annotations.h"

/// What a program that clicks the client from outside needs to know: every button that a pointer
/// can press now, by its scene path and the screen point at its centre (pixels from the bottom
/// left). Main thread.
namespace HOST_ONLY ButtonReport {

/// "path@x,y" for each pressable button, in scene order, joined by " | "; "" for none.
std::string Describe();

struct Found {
  std::string path;
  glm::vec2 point{0.0f};
};

/// The pressable button drawn last (on top) whose object has one of `names`; none when none is up.
std::optional<Found> Topmost(const std::vector<std::string>& names);

}  // namespace ButtonReport
