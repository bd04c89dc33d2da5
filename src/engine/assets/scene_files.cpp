/*
 * Gives Scene a hook that loads the template below "Scenes/" and makes its root objects without a
 * parent, or throws when none is found.
 */
#include "engine/assets/scene_files.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"

namespace Engine {

void SceneFiles::Install() {
  Scene::SetContent([](const std::string& name) {
    const Ref<Template> scene = Resources::Load<Template>("Scenes/" + name);
    if (!scene) throw FileError("there is no scene " + name + " in " + Resources::Root());
    scene->InstantiateAll();
  });
}

}  // namespace Engine
