/*
 * Checks how the hero canvas loads, places, orders and removes heroes. AddHero only notes a
 * request; the hero appears some frames later and is handed to the callback, which stores it in
 * arrival order for the test to inspect. A named repeating timer then keeps the drawing order
 * while heroes are on the canvas. The tests step frames between these stages and look at the
 * controller's lists, the scene tree and the timer registry.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/timers/lua_invoke_manager.h"
#include "engine/animation/animator.h"
#include "game/scene/zere_zavi_main_view_hero_canvas_controller.h"
#include "game/ui/prefabs_manager.h"
#include "scene_fixture.h"

namespace {

constexpr const char* kTimer = "ZereZaviMainViewControllerRefreshHeroIndex";

class HeroViewTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const Ref<Engine::Template> view = Template("manapoolmainscene#ZereZaviMainView");
    ASSERT_TRUE(view);
    view_ = PrefabsManager::One()->NewPanel(view, GameCanvas(), 1);
    canvas_ = view_->GetComponent<ZereZaviMainViewHeroCanvasController>();
    ASSERT_TRUE(canvas_ && canvas_->HeroCanvas);
  }

  std::vector<Ref<ZereZaviHeroController>> made_;
  // A stored reference does not keep a hero alive: it tests false once the hero is destroyed,
  // which the removal test relies on.
  Callback<void(Ref<ZereZaviHeroController>)> keep_ = [this](Ref<ZereZaviHeroController> hero) {
    made_.push_back(hero);
  };
  Ref<Engine::SceneObject> view_;
  Ref<ZereZaviMainViewHeroCanvasController> canvas_;
};

TEST_F(HeroViewTest, HeroesOfOneIdAreCountedInAndWanderOnTheCanvas) {
  canvas_->AddHero(1, false, keep_);
  canvas_->AddHero(1, false, keep_);
  EXPECT_EQ(canvas_->needLoadHeroID[1], 2);
  EXPECT_TRUE(made_.empty()) << "heroes arrive when their bundle has loaded";
  Step();
  Step();
  ASSERT_EQ(made_.size(), 2u);
  // The count is erased when it is used up, not left at zero, so an id in the map means that a
  // load is still under way.
  EXPECT_EQ(canvas_->needLoadHeroID.count(1), 0u);
  EXPECT_EQ(canvas_->currentHeroIDArr, (std::vector<int>{1, 1}));
  EXPECT_TRUE(LuaInvokeManager::One()->HasInvoke(kTimer));
  for (const Ref<ZereZaviHeroController>& hero : made_) {
    EXPECT_TRUE(hero->isWalkAround);
    EXPECT_EQ(hero->Owner()->Parent(), canvas_->HeroCanvas->Owner());
    const glm::vec3 at = hero->GetTransform()->LocalPosition();
    EXPECT_LE(std::abs(at.x), 650);
    EXPECT_LE(std::abs(at.y), 320);
  }
  EXPECT_TRUE(canvas_->RemoveHero2NeedLoadHero(7)) << "an id without a count";
}

TEST_F(HeroViewTest, HeroesLowerOnTheScreenAreDrawnInFront) {
  // Heroes added with true do not wander, so the positions set below stay as they are until the
  // order is checked.
  canvas_->AddHero(1, true, keep_);
  canvas_->AddHero(2, true, keep_);
  Step(2);
  ASSERT_EQ(made_.size(), 2u);
  made_[0]->ResetPos({0, -100, 0});
  made_[1]->ResetPos({0, 50, 0});
  canvas_->RefreshHeroIndex();
  // Siblings are drawn in index order, the last one on top. The hero at y = -100 is lower than the
  // one at y = 50 and so gets the higher index.
  EXPECT_EQ(made_[1]->Owner()->SiblingIndex(), 0);
  EXPECT_EQ(made_[0]->Owner()->SiblingIndex(), 1);

  // The timer keeps the order from then on, and a hero destroyed meanwhile is let go.
  made_[0]->ResetPos({0, 200, 0});
  made_[1]->Dispose();
  // RefreshHeroIndex is not called by hand this time, so dropping the destroyed hero from the list
  // is left to the timer within these 61 frames.
  Step(61);
  EXPECT_EQ(made_[0]->Owner()->SiblingIndex(), 0);
  EXPECT_EQ(canvas_->heroList.size(), 1u);
}

TEST_F(HeroViewTest, ADeadHeroLiesStillOnTheLastFrameOfItsDeath) {
  canvas_->AddHero(2, true, keep_);
  Step(2);
  ASSERT_EQ(made_.size(), 1u);
  const Ref<ZereZaviHeroController> hero = made_[0];
  const glm::vec3 at = hero->GetTransform()->LocalPosition();
  Step(300);
  EXPECT_EQ(hero->GetTransform()->LocalPosition(), at);
  EXPECT_FALSE(hero->isWalkAround);
  EXPECT_EQ(hero->currentAnimatorState, "dead");
  const Ref<Engine::Animator> animator = hero->farmAnimatorController->animator;
  EXPECT_FALSE(animator->IsEnabled());
  // The animation stops one frame short of its end: 59 / 60 is about 0.9833. A value of 1 would be
  // past the last frame that the test expects to see.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0)->normalizedTime, 59.0f / 60.0f, 1e-5);
}

TEST_F(HeroViewTest, RemovingAllHeroesDropsLoadsUnderWayAndStopsTheTimer) {
  canvas_->AddHero(1, false, keep_);
  Step(2);
  // This load is still pending when everything is removed. Two frames are enough for a hero to
  // arrive, so a second entry in made_ would mean that the dropped load had come through.
  canvas_->AddHero(2, false, keep_);
  canvas_->RemoveAllHero();
  Step(2);
  EXPECT_EQ(made_.size(), 1u);
  EXPECT_FALSE(made_[0]) << "the placed hero is destroyed";
  EXPECT_EQ(canvas_->HeroCanvas->ChildCount(), 0);
  EXPECT_TRUE(canvas_->heroList.empty());
  EXPECT_TRUE(canvas_->needLoadHeroID.empty());
  EXPECT_FALSE(LuaInvokeManager::One()->HasInvoke(kTimer));
  const std::vector<std::string> lines = Lines(Engine::LogType::Info);
  const auto removed = std::find(lines.begin(), lines.end(), "RemoveAllHero");
  ASSERT_NE(removed, lines.end());
  // The search starts at the removal line, so an unload logged earlier does not count.
  EXPECT_NE(std::find(removed, lines.end(), "UnloadUnusedAssets isdone True"), lines.end())
      << "then the unused assets are freed";
}

TEST_F(HeroViewTest, TheViewTakesItsTimerWithItWhenItGoes) {
  canvas_->AddHero(1, false, keep_);
  Step(2);
  // The invoke manager is a singleton outside the view, so the timer would go on after the view
  // unless the view's destruction cancelled it. This check makes sure that there is a timer to
  // cancel.
  ASSERT_TRUE(LuaInvokeManager::One()->HasInvoke(kTimer));
  view_->Destroy();
  Step();
  EXPECT_FALSE(LuaInvokeManager::One()->HasInvoke(kTimer));
}

}  // namespace
