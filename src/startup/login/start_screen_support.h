#pragma once

#include <string>

#include "base/callback.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

/// What the start screen and its steps share: the labels of their templates, and the two calls
/// into the components beside the screen (sign-in, and the core component that starts Lua).
/// Completions run on the main thread, in a later frame. Main thread.
namespace StartScreen {

/// Sets the text of the label at `path` below `background`; nothing when either is missing.
void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text);

/// Signs the player in through the sign-in component on the start-screen object.
void CheckLogin(Engine::SceneObject& screen, const Action& succeeded, const Action& failed);

/// Runs the project hotfix script and then the Lua core's start, through the core component.
void StartLuaCore();

}  // namespace StartScreen
