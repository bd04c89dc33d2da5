/*
 * Assembles actors in a set order: an empty object under the parent, the template's instance as
 * its picture, the controller component, the id and last the clip-end events. Effects are
 * instantiated from templates cached in `templateDic`, which making an actor empties.
 */
#include "game/scene/zere_zavi_hero_manager.h"

#include "base/error.h"
#include "core/assets/asset_manager.h"
#include "core/services/farm_debugger.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/zere_zavi_hero_controller.h"
#include "game/scene/zere_zavi_monster_controller.h"
#include "game/ui/prefabs_manager.h"

namespace {

// An actor object under `parent` holding an instance of the template, as its picture.
Ref<Engine::SceneObject> NewActor(const Ref<Engine::Template>& made, const std::string& name,
                                  const Ref<Engine::Transform>& parent) {
  // Checked before anything is created, so a missing template leaves no empty actor behind.
  if (!made) throw MissingObjectError("an actor needs a template");
  const Ref<Engine::SceneObject> actor =
      Engine::SceneObject::Create(name, parent ? parent->Owner().Get() : nullptr);
  // A UI rectangle of no size: the actor is a point on the canvas that its picture is drawn about.
  actor->AddComponent<Engine::UiRect>()->set_sizeDelta(glm::vec2(0.0f));
  PrefabsManager::One()->NewCell(made, name, actor->GetTransform(), 1);
  return actor;
}

}  // namespace

Ref<ZereZaviHeroController> ZereZaviHeroManager::CreatHero(int heroID,
                                                           const Ref<Engine::Template>& hero,
                                                           const std::string& name,
                                                           const Ref<Engine::Transform>& parent) {
  HOTFIX(CreatHero, heroID, hero, name, parent);
  templateDic.clear();
  const Ref<Engine::SceneObject> actor = NewActor(hero, name, parent);
  // The picture is already in place here, because the controller works on the actor's first child.
  const Ref<ZereZaviHeroController> controller = actor->AddComponent<ZereZaviHeroController>();
  // Must precede `AddAnimationEvent`, which builds the clip names from the id.
  controller->heroID = heroID;
  controller->AddAnimationEvent();
  return controller;
}

Ref<ZereZaviMonsterController> ZereZaviHeroManager::CreatZerezaviMonster(
    int monsterID, const Ref<Engine::Template>& monster, const std::string& name,
    const Ref<Engine::Transform>& parent) {
  HOTFIX(CreatZerezaviMonster, monsterID, monster, name, parent);
  templateDic.clear();
  const Ref<Engine::SceneObject> actor = NewActor(monster, name, parent);
  const Ref<ZereZaviMonsterController> controller =
      actor->AddComponent<ZereZaviMonsterController>();
  // As with heroes, the id has to be there before the events are planted.
  controller->monsterID = monsterID;
  controller->AddAnimationEvent();
  return controller;
}

// For "hero_skill_3" the template is "manapoolfight#hero_skill_3". When it cannot be loaded there
// is a warning and `callBack` is not called.
void ZereZaviHeroManager::GetEffects(const std::string& effectName,
                                     const Ref<Engine::Transform>& parent,
                                     const Callback<void(Ref<Engine::SceneObject>)>& callBack) {
  HOTFIX(GetEffects, effectName, parent, callBack);
  // The lookup inserts an empty entry for a new name, and `kept` refers to that entry directly, so
  // the load fills the cache.
  Ref<Engine::Template>& kept = templateDic[effectName];
  if (!kept) kept = AssetManager::One()->LoadAssetTemplate("manapoolfight#" + effectName);
  if (!kept) {
    // Removes the empty entry again; `kept` refers to nothing after this and must not be used.
    templateDic.erase(effectName);
    FarmDebugger::LogWarning("no effect manapoolfight#" + effectName);
    return;
  }
  // An own reference, since `kept` would dangle if an actor were made, and the cache emptied,
  // before this call ends.
  const Ref<Engine::Template> effect = kept;
  const Ref<Engine::SceneObject> made =
      PrefabsManager::One()->NewCell(effect, effect->Name(), parent, 1);
  // Without a callback the instance simply stays under `parent`.
  if (callBack) callBack(made);
}
