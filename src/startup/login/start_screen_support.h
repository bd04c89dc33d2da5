#pragma once

#include <string>

#include "engine/scene/transform.h"

/// What the start screen's panels share. Main thread.
namespace StartScreen {

/// Sets the text of the label at `path` below `background`; nothing when either is missing.
void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text);

}  // namespace StartScreen
