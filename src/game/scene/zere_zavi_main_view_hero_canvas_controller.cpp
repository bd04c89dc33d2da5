/*
 * Brings heroes onto the canvas through asynchronous loads and keeps their drawing order.
 * `AddHero` notes the id and starts the load; `OnHeroLoadSuccess` makes the hero, places it, adds
 * it to `heroList` and sees that the reordering timer runs. `currentHeroIDArr` decides whether a
 * finished load is still wanted, while `needLoadHeroID` counts the pending loads of each id.
 */
#include "game/scene/zere_zavi_main_view_hero_canvas_controller.h"

#include <algorithm>

#include "core/assets/asset_manager.h"
#include "core/assets/dispose_tool.h"
#include "core/services/farm_debugger.h"
#include "core/timers/lua_invoke_manager.h"
#include "engine/scene/scene_object.h"
#include "game/scene/zere_zavi_hero_manager.h"

namespace {

// The named timer that keeps the drawing order.
constexpr const char* kRefreshHeroIndexTimer = "ZereZaviMainViewControllerRefreshHeroIndex";

}  // namespace

// A missing canvas leaves `HeroCanvas` null without complaint; the error appears when the first
// wanted hero has loaded.
void ZereZaviMainViewHeroCanvasController::OnCreate() {
  HOTFIX(OnCreate);
  const Ref<Engine::SceneObject> canvas = Owner()->FindChild("BG/BG/Content/HeroCanvas");
  HeroCanvas = canvas ? canvas->GetTransform() : nullptr;
}

void ZereZaviMainViewHeroCanvasController::OnDestroy() {
  HOTFIX(OnDestroy);
  // The timer holds this view; left running it would reorder heroes that are gone.
  if (const Ref<LuaInvokeManager> timers = LuaInvokeManager::_Instance) {
    timers->RemoveInvoke(kRefreshHeroIndexTimer);
  }
}

void ZereZaviMainViewHeroCanvasController::AddHero(
    int heroID, bool dead,
    const Callback<void(Ref<ZereZaviHeroController>)>& getHeroControllerCallBack) {
  HOTFIX(AddHero, heroID, dead, getHeroControllerCallBack);
  // Both notes are made before the load starts, so the success callback finds the id even if it is
  // called at once.
  currentHeroIDArr.push_back(heroID);
  AddHero2NeedLoadHero(heroID);
  const Ref<ZereZaviMainViewHeroCanvasController> self = RefTo(this);
  // A failed load is not this caller's to hear of: the id stays wanted and its count raised.
  AssetManager::One()->LoadHeroAsset(
      heroID,
      [self, heroID, dead, getHeroControllerCallBack](Ref<Engine::Template> hero) {
        if (self) self->OnHeroLoadSuccess(hero, heroID, dead, getHeroControllerCallBack);
      },
      nullptr, "hero");
}

void ZereZaviMainViewHeroCanvasController::OnHeroLoadSuccess(
    const Ref<Engine::Template>& hero, int heroID, bool dead,
    const Callback<void(Ref<ZereZaviHeroController>)>& getHeroControllerCallBack) {
  HOTFIX(OnHeroLoadSuccess, hero, heroID, dead, getHeroControllerCallBack);
  // `RemoveAllHero` has emptied the list in the meantime: no hero is made and the caller's
  // callback is not run.
  if (!CheckInCurrentHeroArr(heroID)) return;
  if (!HeroCanvas) throw MissingObjectError(Owner()->Name() + " has no BG/BG/Content/HeroCanvas");
  const Ref<ZereZaviHeroController> made =
      ZereZaviHeroManager::One()->CreatHero(heroID, hero, hero->Name(), HeroCanvas);
  RemoveHero2NeedLoadHero(heroID);
  // The caller gets the hero before it is placed, so a position set in the callback is replaced by
  // the random one below.
  if (getHeroControllerCallBack) getHeroControllerCallBack(made);
  if (dead) {
    // A dead hero skips `WalkAround`, which would store the area, and `RandomPos` throws without
    // one.
    made->InitArea(moveArea, std::nullopt);
    made->RandomPos();
    made->StopAN("dead", 0, 60);
  } else {
    made->WalkAround(moveArea, std::nullopt, true);
  }
  heroList.push_back(made);
  // Sorts at once, so the newcomer does not wait for the timer to get its place.
  RefreshHeroIndex();
  const Ref<LuaInvokeManager> timers = LuaInvokeManager::One();
  // One named timer serves all heroes, so later arrivals must not create another.
  if (!timers->HasInvoke(kRefreshHeroIndexTimer)) {
    const Ref<ZereZaviMainViewHeroCanvasController> self = RefTo(this);
    timers->CreateInvoke([self] { self->RefreshHeroIndex(); }, 1, 1, -1, kRefreshHeroIndexTimer);
  }
}

void ZereZaviMainViewHeroCanvasController::RefreshHeroIndex() {
  HOTFIX(RefreshHeroIndex);
  // Has to come before the sort, which dereferences each entry.
  std::erase_if(heroList, [](const Ref<ZereZaviHeroController>& hero) { return !hero; });
  // Heroes at the same height keep their relative order, so they do not swap places at each
  // refresh.
  std::stable_sort(heroList.begin(), heroList.end(),
                   [](const Ref<ZereZaviHeroController>& a, const Ref<ZereZaviHeroController>& b) {
                     return a->GetTransform()->LocalPosition().y <
                            b->GetTransform()->LocalPosition().y;
                   });
  // Each call pushes the earlier heroes back by one, which reverses the list: y values -200, 0 and
  // 150 end as siblings 150, 0, -200, with the lowest hero last and so in front.
  for (const Ref<ZereZaviHeroController>& hero : heroList) hero->Owner()->SetAsFirstSibling();
}

void ZereZaviMainViewHeroCanvasController::RemoveAllHero() {
  HOTFIX(RemoveAllHero);
  LuaInvokeManager::One()->RemoveInvoke(kRefreshHeroIndexTimer);
  // Emptying this list is what makes loads still under way be dropped when they finish.
  currentHeroIDArr.clear();
  needLoadHeroID.clear();
  for (const Ref<ZereZaviHeroController>& hero : heroList) {
    if (hero) hero->Owner()->Destroy();
  }
  heroList.clear();
  FarmDebugger::Log("RemoveAllHero");
  // Runs after `heroList` is emptied, so the view's own references do not hold on to the heroes
  // during the unload.
  DisposeTool::One()->ResourcesUnLoadAndGC(nullptr, true);
}

void ZereZaviMainViewHeroCanvasController::AddHero2NeedLoadHero(int heroID) {
  HOTFIX(AddHero2NeedLoadHero, heroID);
  // An id not yet in the map starts at 0, so its first request counts 1.
  ++needLoadHeroID[heroID];
}

// With two loads of one id pending, the first call lowers the count to 1 and returns false; the
// second erases the entry and returns true. An unknown id is also true, as nothing is pending for
// it.
bool ZereZaviMainViewHeroCanvasController::RemoveHero2NeedLoadHero(int heroID) {
  HOTFIX(RemoveHero2NeedLoadHero, heroID);
  const auto found = needLoadHeroID.find(heroID);
  if (found == needLoadHeroID.end()) return true;
  if (--found->second > 0) return false;
  needLoadHeroID.erase(found);
  return true;
}

bool ZereZaviMainViewHeroCanvasController::CheckInCurrentHeroArr(int heroID) {
  HOTFIX(CheckInCurrentHeroArr, heroID);
  return std::find(currentHeroIDArr.begin(), currentHeroIDArr.end(), heroID) !=
         currentHeroIDArr.end();
}
