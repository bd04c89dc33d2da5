#pragma once

#include <string>
#include <unordered_map>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

class ZereZaviHeroController;
class ZereZaviMonsterController;

/// Makes the heroes and monsters of the battle scene from their templates and hands out the
/// effect templates of the fight bundle, which it keeps until the next actor is made. Main thread.
class HOTFIXABLE ZereZaviHeroManager : public RuvuZuve::MonoSingleton<ZereZaviHeroManager> {
 public:
  ZereZaviHeroManager() = default;

  /// An actor object named `name` under `parent`, holding an instance of the template, with its
  /// end-of-clip events planted.
  Ref<ZereZaviHeroController> CreatHero(int heroID, const Ref<Engine::Template>& hero,
                                        const std::string& name,
                                        const Ref<Engine::Transform>& parent);
  Ref<ZereZaviMonsterController> CreatZerezaviMonster(int monsterID,
                                                      const Ref<Engine::Template>& monster,
                                                      const std::string& name,
                                                      const Ref<Engine::Transform>& parent);
  /// A new instance of the effect "manapoolfight#" + `effectName`, as the last child of
  /// `parent`, handed to `callBack`.
  void GetEffects(const std::string& effectName, const Ref<Engine::Transform>& parent,
                  const Callback<void(Ref<Engine::SceneObject>)>& callBack);

  std::unordered_map<std::string, Ref<Engine::Template>> templateDic;
};
