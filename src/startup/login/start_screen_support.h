#pragma once

#include <functional>
#include <string>

#include "base/callback.h"
#include "base/json.h"
#include "engine/assets/template.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

/// What the start screen and its steps ask of the rest of the shell: built-in templates, the
/// unload between steps, sign-in, bundles and the Lua core, and the pages it opens, in the one
/// form the steps use. Completions run on the main thread, in a later frame. Main thread.
namespace StartScreen {

/// Sets the text of the label at `path` below `background`; nothing when either is missing.
void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text);

void OpenPage(const std::string& url);

/// The built-in template at `path`, or an empty reference when there is none.
void LoadBuiltinTemplate(const std::string& path,
                         std::function<void(const Ref<Engine::Template>&)> done);
/// Unloads the assets that nothing holds, runs a full collection and then `done`.
void UnloadAndCollect(const Action& done);

/// Signs the player in through the sign-in component on the start-screen object.
void CheckLogin(Engine::SceneObject& screen, const Action& succeeded, const Action& failed);

/// Starts the bundle manager, which reads the bundle manifest; `failed` when it cannot.
void InitializeBundles(const Action& done, const Action& failed);
/// Loads a module bundle with the bundles the manifest lists as its dependencies.
void LoadModuleBundle(const std::string& name, const Action& done, const Action& failed);
/// Runs the project hotfix script and then the Lua core's start, through the core component.
void StartLuaCore();

}  // namespace StartScreen
