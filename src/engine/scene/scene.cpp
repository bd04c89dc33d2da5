/*
 * Loads a scene by destroying the roots not kept across loads and handing the new name to the
 * content hook.
 */
#include "engine/scene/scene.h"

#include "engine/scene/world.h"

namespace Engine {

World& World::Get() {
  // Only a reference is static, so no static destructor ends the world at exit.
  static World& world = *new World;
  return world;
}

std::vector<Ref<SceneObject>> Scene::Roots() { return World::Get().roots.Items(); }

std::string Scene::Name() { return World::Get().sceneName; }

void Scene::LoadScene(const std::string& name) {
  World& world = World::Get();
  for (const Ref<SceneObject>& root : Roots()) {
    if (!root->IsKeptAcrossLoads()) root->Destroy();
  }
  world.sceneName = name;
  if (const auto content = world.sceneContent) content(name);
}

void Scene::SetContent(Callback<void(const std::string&)> builder) {
  World::Get().sceneContent = std::move(builder);
}

}  // namespace Engine
