#pragma once

#include <string>

#include "base/callback.h"
#include "engine/assets/template.h"
#include "reflect/annotations.h"

/// How the battle scene and the hero view reach their bundles: templates by address ("bundle"
/// "#" "asset"), a hero's template from its own bundle, and the freeing of what nothing holds.
/// Bundles are opened from the resource folder's bundle folders (a hero's under "Hero", the
/// others under "Module") once and kept for the run. Main thread.

/// The template at that address, synchronously; none, after an error line, when it is missing.
HOST_ONLY Ref<Engine::Template> LoadSceneTemplate(const std::string& address);

/// The template of the hero bundle `type` + `heroID` (the asset named as the bundle), handed to
/// `loaded` in a later frame; a bundle that does not open is an error line and no call.
HOST_ONLY void LoadHeroTemplate(int heroID, const std::string& type,
                                const Callback<void(Ref<Engine::Template>)>& loaded);

/// Frees the assets that nothing holds.
HOST_ONLY void FreeUnusedAssets();
