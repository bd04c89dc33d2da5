#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "base/callback.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/scene/zere_zavi_hero_controller.h"
#include "reflect/hotfix.h"

/// Puts the heroes that the Lua game asks for on the hero view's canvas ("BG/BG/Content/
/// HeroCanvas"), lets them wander or lie dead in the move area, and once a second reorders them so
/// that a hero lower on the screen is drawn in front. A load that ends after `RemoveAllHero` is
/// dropped. The reordering timer goes when the heroes are removed or the view is destroyed. Main
/// thread.
class HOTFIXABLE ZereZaviMainViewHeroCanvasController : public Engine::Component {
 public:
  ZereZaviMainViewHeroCanvasController() = default;

  void OnCreate() override;
  void OnDestroy() override;

  /// Loads hero bundle "hero" + `heroID` and places the hero; a failed load is not reported.
  void AddHero(int heroID, bool dead,
               const Callback<void(Ref<ZereZaviHeroController>)>& getHeroControllerCallBack);
  void OnHeroLoadSuccess(
      const Ref<Engine::Template>& hero, int heroID, bool dead,
      const Callback<void(Ref<ZereZaviHeroController>)>& getHeroControllerCallBack);
  /// Sorts by local y, largest first among the siblings; destroyed heroes are let go.
  void RefreshHeroIndex();
  void RemoveAllHero();
  void AddHero2NeedLoadHero(int heroID);
  /// True when no load of the id is pending any more.
  bool RemoveHero2NeedLoadHero(int heroID);
  bool CheckInCurrentHeroArr(int heroID);

  Ref<Engine::Transform> HeroCanvas;
  std::vector<int> currentHeroIDArr;
  std::map<int, int> needLoadHeroID;
  std::vector<glm::vec2> moveArea{{-650.0f, -320.0f}, {650.0f, 320.0f}};
  std::vector<Ref<ZereZaviHeroController>> heroList;
};
