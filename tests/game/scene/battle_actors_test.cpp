/*
 * Checks the heroes and the monster of the battle scene: their states, walking, blood bar, skill
 * effects and turning. Actors come from the hero manager, and their clips carry end events that
 * drive what happens next. A wandering hero uses such an event to start its queued or a newly
 * chosen state, and otherwise the state's name goes to the added callback. The walking tests set
 * the controller's fields by hand where a random choice would make the result uncertain.
 */
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene/zere_zavi_hero_consts.h"
#include "game/scene/zere_zavi_hero_controller.h"
#include "game/scene/zere_zavi_hero_manager.h"
#include "game/scene/zere_zavi_monster_controller.h"
#include "scene_fixture.h"

namespace {

// Two opposite corners, the lower one first; obstacles are given in the same form.
const std::vector<glm::vec2> kArea = {{-300, -200}, {300, 200}};

class BattleActorsTest : public SceneTest {
 protected:
  // The id picks the template and also ends the name, so hero 1 is called "hero1".
  Ref<ZereZaviHeroController> Hero(int id = 1) {
    return ZereZaviHeroManager::One()->CreatHero(id, HeroTemplate(id), "hero" + std::to_string(id),
                                                 GameCanvas());
  }

  Ref<ZereZaviMonsterController> Monster() {
    const Ref<Engine::Template> monster = Template("manapoolfight#monster1");
    return ZereZaviHeroManager::One()->CreatZerezaviMonster(1, monster, "monster1", GameCanvas());
  }

  static Ref<Engine::Animator> AnimatorOf(const Ref<FarmAnimatorController>& wrapper) {
    return wrapper->animator;
  }
};

TEST_F(BattleActorsTest, AHeroIsMadeStandingWithAnEventAtTheEndOfEachOfItsClips) {
  const Ref<ZereZaviHeroController> hero = Hero();
  EXPECT_EQ(hero->Owner()->Name(), "hero1");
  EXPECT_EQ(hero->Owner()->Parent(), GameCanvas()->Owner());
  EXPECT_EQ(hero->GetTransform()->Child(0)->Owner()->Name(), "hero1");
  EXPECT_EQ(hero->currentAnimatorState, "stand");
  EXPECT_FALSE(AnimatorOf(hero->farmAnimatorController)->IsEnabled());
  for (const Ref<Engine::AnimationClip>& clip : hero->farmAnimatorController->clips) {
    // One event per clip: a second one would end each state twice.
    ASSERT_EQ(clip->get_events().size(), 1u) << clip->get_name();
    EXPECT_EQ(clip->get_events()[0]->intParameter, 60) << clip->get_name();
  }
  EXPECT_EQ(hero->farmAnimatorController->clips.size(), ZereZaviHeroConsts::Animation_Arr.size());

  // Frame 0 asks for the last frame. Frames count from 1, so the last of 60 stands at 59/60 and
  // not at 1.
  hero->StopAN("dead", 0, 60);
  const Ref<Engine::AnimatorStateInfo> info =
      AnimatorOf(hero->farmAnimatorController)->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info->IsName("dead"));
  EXPECT_NEAR(info->normalizedTime, 59.0f / 60.0f, 1e-5)
      << "the last frame of Animation_Dead_Hero1";
  EXPECT_EQ(ZereZaviHeroConsts::GetAnimationByState("backWalkLeft"), "Animation_BackWalkLeft_Hero");
  // An unknown state gives an empty name instead of an error.
  EXPECT_EQ(ZereZaviHeroConsts::GetAnimationByState("fly"), "");
}

TEST_F(BattleActorsTest, AWalkOutOfTheAreaStepsBackAndTurnsRoundAtOnce) {
  const Ref<ZereZaviHeroController> hero = Hero();
  hero->WalkAround(kArea, std::nullopt, false);
  ASSERT_TRUE(hero->isWalkAround);
  // WalkAround has already picked a state at random, so the walk, its loops and its reverse are
  // set by hand from here on.
  hero->ShowAN("walkRight", 1, 60);
  hero->CheckStateIsWalk("walkRight");
  hero->walkTime = 3;
  hero->nextWalkTime = 3;
  hero->nextCurrentAnimatorState = "backWalkLeft";
  // Half a unit inside the border, so that the next step of 1 lands outside.
  hero->ResetPos({299.5f, 0, 0});
  // The position is judged before the move: 299.5 is still inside, so this call takes a normal
  // step to 300.5.
  hero->WalkMove();
  EXPECT_EQ(hero->GetTransform()->LocalPosition(), glm::vec3(300.5f, -1, 0));
  // Now the hero is outside. It goes back six steps on both axes, from (300.5, -1) to (294.5, 5),
  // and the queued reverse starts without waiting for the clip to end.
  hero->WalkMove();
  EXPECT_EQ(hero->GetTransform()->LocalPosition(), glm::vec3(294.5f, 5, 0)) << "six steps back";
  EXPECT_EQ(hero->currentAnimatorState, "backWalkLeft");
  EXPECT_EQ(hero->walkTime, 3);
  EXPECT_EQ(glm::ivec2(hero->speedX, hero->speedY), glm::ivec2(-1, 1));
  // The queue is emptied once its state has started, so the same reverse is not played twice.
  EXPECT_EQ(hero->nextCurrentAnimatorState, "");
}

TEST_F(BattleActorsTest, AWalkOfOneLoopIsFollowedByItsReverseAndThenByAFreshChoice) {
  const Ref<ZereZaviHeroController> hero = Hero();
  hero->WalkAround(kArea, std::nullopt, false);
  hero->ShowAN("walkLeft", 1, 60);
  // With one loop left, the next end of the clip finishes the walk.
  hero->walkTime = hero->nextWalkTime = 1;
  hero->nextCurrentAnimatorState = hero->GetNextWalkAn("walkLeft");
  hero->FrameCallBack(30);
  EXPECT_EQ(hero->currentAnimatorState, "walkLeft") << "not the clip's last frame";
  hero->FrameCallBack(60);
  EXPECT_EQ(hero->currentAnimatorState, "backWalkRight");
  EXPECT_EQ(hero->walkTime, 1);
  // The end of the reverse finds nothing queued, so a new state is drawn at random. The check
  // below therefore holds for both outcomes: a walk has loops and a queued reverse, another state
  // has neither.
  hero->FrameCallBack(60);
  EXPECT_EQ(hero->nextCurrentAnimatorState.empty(), hero->walkTime == 0)
      << "a fresh choice queues a reverse only for a walk";
}

TEST_F(BattleActorsTest, AWanderingHeroStaysInItsAreaAndIsNeverHurtOrDead) {
  const Ref<ZereZaviHeroController> hero = Hero();
  const std::vector<std::vector<glm::vec2>> obstacles = {{{-50, -50}, {50, 50}}};
  hero->WalkAround(kArea, obstacles, true);
  std::set<std::string> seen;
  // 3600 steps are a minute of play, long enough for many random choices.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step();
    seen.insert(hero->currentAnimatorState);
    const glm::vec3 at = hero->GetTransform()->LocalPosition();
    // The slack of 7 allows for a step over the border and the six steps back. The obstacle's half
    // width of 50 shrinks to 43 for the same reason.
    ASSERT_LE(std::abs(at.x), 300 + 7) << frame;
    ASSERT_LE(std::abs(at.y), 200 + 7) << frame;
    ASSERT_FALSE(std::abs(at.x) < 43 && std::abs(at.y) < 43) << "inside the obstacle, " << frame;
  }
  EXPECT_EQ(seen.count("hurt") + seen.count("dead"), 0u);
  EXPECT_GE(seen.size(), 5u) << "a minute of wandering shows most states";
}

TEST_F(BattleActorsTest, WrongAreasAndAreasWithoutRoomAreWarnedAbout) {
  const Ref<ZereZaviHeroController> hero = Hero();
  // An area needs exactly two corners. One corner here, and three for the obstacle below, each log
  // a warning and leave the hero not walking.
  hero->WalkAround({{0, 0}}, std::nullopt, true);
  hero->WalkAround(kArea, std::vector<std::vector<glm::vec2>>{{{0, 0}, {1, 1}, {2, 2}}}, true);
  EXPECT_FALSE(hero->isWalkAround);
  const std::vector<std::string> warnings = Lines(Engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "_moveArea 数量不正确！");
  EXPECT_EQ(warnings[1], "_obstacleArea 数量不正确！");

  hero->ResetPos({7, 8, 0});
  // The obstacle covers the whole area, so no free point exists. RandomPos has to give up with a
  // warning and leave the hero where it stands.
  hero->InitArea(kArea, std::vector<std::vector<glm::vec2>>{{{-400, -400}, {400, 400}}});
  hero->RandomPos();
  EXPECT_EQ(hero->GetTransform()->LocalPosition(), glm::vec3(7, 8, 0));
  EXPECT_EQ(Lines(Engine::LogType::Warning).back(), "hero1: no free point in the move area");
}

TEST_F(BattleActorsTest, BloodBarChangesAndSkillsShowOnTheActor) {
  const Ref<ZereZaviHeroController> hero = Hero();
  hero->ShowBloodBar(30, 120);
  const Ref<Engine::SceneObject> bar = hero->heroBloodBar;
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->GetTransform()->LocalPosition(), glm::vec3(0, 80, 0));
  // 30 of 120 fills a quarter of the bar.
  EXPECT_FLOAT_EQ(bar->FindChild("MaskProgress")->GetComponent<Engine::Image>()->fillAmount, 0.25f);
  EXPECT_EQ(bar->FindChild("TextTili")->GetComponent<Engine::Text>()->text, "30/120");
  hero->UnShowBloodBar();
  EXPECT_FALSE(bar->IsActiveSelf());
  // A maximum of 0 must give an empty bar and not a division by zero. The hidden bar is shown
  // again instead of being made anew.
  hero->ShowBloodBar(0, 0);
  EXPECT_EQ(hero->heroBloodBar, bar) << "made once";
  EXPECT_TRUE(bar->IsActiveSelf());
  EXPECT_FLOAT_EQ(bar->FindChild("MaskProgress")->GetComponent<Engine::Image>()->fillAmount, 0.0f);

  // Gains carry a plus sign and their own colour; 0 shares the colour of a loss but has no sign.
  const struct {
    int value;
    const char* text;
  } changes[] = {{3, "<color=#33CC00>+3</color>"},
                 {0, "<color=#FF5800>0</color>"},
                 {-5, "<color=#FF5800>-5</color>"}};
  for (const auto& change : changes) {
    hero->ShowChangeBlood(change.value);
    const Ref<Engine::SceneObject> number = hero->Owner()->FindChild("ZereZaviChangeBloodAn/NumT");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->GetComponent<Engine::Text>()->text, change.text);
  }

  // The number of the effect is not the number of the skill: skill 9 shows effect 1 and skill 12
  // shows effect 4.
  const struct {
    int skill;
    const char* effect;
  } skills[] = {{9, "hero_skill_1"}, {3, "hero_skill_3"}, {12, "hero_skill_4"}};
  for (const auto& skill : skills) {
    hero->ShowSkill(skill.skill);
    EXPECT_TRUE(hero->Owner()->FindChild(skill.effect)) << skill.skill;
  }
  // Skill 13 has no effect to load, which ends in a warning and no new child.
  hero->ShowSkill(13);
  EXPECT_FALSE(hero->Owner()->FindChild("hero_skill_13"));
  EXPECT_EQ(Lines(Engine::LogType::Warning).back(), "no effect manapoolfight#hero_skill_13");
}

TEST_F(BattleActorsTest, AnEffectIsMadeOnceHidesAtTheEndOfItsClipAndIsReplayed) {
  const Ref<ZereZaviHeroController> hero = Hero();
  int handed = 0;
  // Counts how often the effect's wrapper is handed out, which happens on the first showing and on
  // the replay.
  const Callback<void(Ref<FarmAnimatorController>)> count = [&handed](Ref<FarmAnimatorController>) {
    ++handed;
  };
  hero->GetEffects("hero_skill_2", "animation_hero_skill_2", count);
  const Ref<Engine::SceneObject> effect = hero->Owner()->FindChild("hero_skill_2");
  ASSERT_TRUE(effect);
  // 20 steps are about 0.33 s and 40 about 0.67 s, one on each side of the clip's 0.6 s.
  Step(20);
  EXPECT_TRUE(effect->IsActiveSelf());
  Step(20);
  EXPECT_FALSE(effect->IsActiveSelf()) << "hidden after 0.6 s";
  hero->GetEffects("hero_skill_2", "animation_hero_skill_2", count);
  EXPECT_TRUE(effect->IsActiveSelf());
  EXPECT_EQ(handed, 2);
  int effects = 0;
  // Counted over the children, because FindChild would succeed just as well with two effects of
  // that name.
  for (const Ref<Engine::SceneObject>& child : hero->Owner()->Children()) {
    effects += child->Name() == "hero_skill_2";
  }
  EXPECT_EQ(effects, 1);
}

TEST_F(BattleActorsTest, HeroesTurnAndReportTheEndOfAClipWhenNotWandering) {
  const Ref<ZereZaviHeroController> hero = Hero(2);
  // Turning is applied to the picture below the hero, so the rotation is read from that child.
  const Ref<Engine::Transform> picture = hero->GetTransform()->Child(0);
  hero->ChangeRotation(2);
  const glm::quat mirrored = glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0));
  // A quaternion and its negative are the same rotation, hence the absolute value. The identity
  // check below does the same with w.
  EXPECT_NEAR(std::abs(glm::dot(picture->LocalRotation(), mirrored)), 1.0f, 1e-6);
  hero->ChangeRotation(1);
  EXPECT_NEAR(std::abs(picture->LocalRotation().w), 1.0f, 1e-6);

  std::vector<std::string> ended;
  hero->AddHeroAnCallBack([&ended](const std::string& state) { ended.push_back(state); });
  hero->ShowAN("attack", 1, 60);
  // One step more than the 60 frames of the clip, so that its end event fires once.
  Step(61);
  EXPECT_EQ(ended, std::vector<std::string>{"attack"});
}

TEST_F(BattleActorsTest, AMonsterPlaysItsFourStatesAndKeepsFacingOneWay) {
  const Ref<ZereZaviMonsterController> monster = Monster();
  ASSERT_TRUE(monster->farmAnimatorController);
  EXPECT_EQ(monster->currentAnimatorState, "stand");
  const Ref<Engine::Transform> picture = monster->GetTransform()->Child(0);
  // The same call that mirrors a hero leaves the monster's picture unturned.
  monster->ChangeRotation(2);
  EXPECT_EQ(picture->LocalRotation(), glm::quat(1, 0, 0, 0));

  std::vector<std::string> ended;
  monster->AddHeroAnCallBack([&ended](const std::string& state) { ended.push_back(state); });
  monster->ShowAN("hurt", 1, 60);
  Step(61);
  // Freezing on the last frame does not count as the end of a clip, so "dead" is not reported.
  monster->StopAN("dead", 0, 60);
  EXPECT_EQ(ended, std::vector<std::string>{"hurt"});
  EXPECT_NEAR(
      AnimatorOf(monster->farmAnimatorController)->GetCurrentAnimatorStateInfo(0)->normalizedTime,
      59.0f / 60.0f, 1e-5);
  monster->ShowSkill(6);
  EXPECT_TRUE(monster->Owner()->FindChild("hero_skill_2"));
  monster->Dispose();
  // The reference is still held, but it tests as empty once the monster is disposed of.
  EXPECT_FALSE(monster);
}

}  // namespace
