/*
 * Checks the life cycle and the tree of scene objects: creation, first frame, frame, disabling,
 * pause, quit and destruction, then lookup, moves, sibling order and scene loads. In the
 * life-cycle tests, components that record their steps are put on objects, the test changes the
 * tree or steps frames, and the recorded order is mostly compared in full, so an extra, missing or
 * misplaced step fails. The journal and the count of live components are static and shared by the
 * tests; the set-up clears only the journal.
 */
#include "engine/scene/scene_object.h"

#include <gmock/gmock.h>

#include "engine/loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

// Writes each step into a shared journal as "<object>.<step>".
class Recorder : public Component {
 public:
  static inline std::vector<std::string> journal;
  // Counts memory, not destruction steps: it goes down when the component is deleted, which may be
  // later than its destroy entry.
  static inline int alive = 0;

  Recorder() { ++alive; }
  ~Recorder() override { --alive; }

  void OnCreate() override { Note("create"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override {
    Note("frame");
    if (onFrame) onFrame(*this);
  }
  void OnDestroy() override { Note("destroy"); }

  std::function<void(Recorder&)> onFrame;

 protected:
  void Note(const std::string& step) { journal.push_back(Owner()->Name() + "." + step); }
};

// Notes the application's steps and the disabling too.
class AppRecorder : public Recorder {
 public:
  void OnDisable() override { Note("disable"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }
};

// Throws before noting anything, and has none of AppRecorder's notes, so its object leaves only
// create and destroy entries in the quit test.
class FailingQuit : public Recorder {
 public:
  void OnApplicationQuit() override { throw FormatError("cannot quit"); }
};

class SceneObjectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Recorder::journal.clear();
  }
};

TEST_F(SceneObjectTest, DestroyRunsChildrenFirstUnlinksAtOnceAndKeepsHeldMemory) {
  const Ref<SceneObject> root = SceneObject::Create("root");
  const Ref<SceneObject> child = SceneObject::Create("child", root.Get());
  SceneObject::Create("grandchild", child.Get())->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  root->AddComponent<Recorder>();
  Ref<Recorder> held = child->GetComponent<Recorder>();
  Recorder::journal.clear();

  root->Destroy();
  EXPECT_THAT(Recorder::journal,
              ElementsAre("grandchild.destroy", "child.destroy", "root.destroy"));
  // A Ref to a destroyed object tests false although it still keeps the memory, and calls through
  // the arrow throw.
  EXPECT_FALSE(root);
  EXPECT_FALSE(held);
  EXPECT_TRUE(Scene::Roots().empty());
  EXPECT_FALSE(SceneObject::Find("/root"));
  EXPECT_THROW(held->SetEnabled(false), MissingObjectError);
  EXPECT_THROW(root->Destroy(), MissingObjectError);

  Step();
  // Released at the end of the frame, except what a Ref still holds.
  EXPECT_EQ(Recorder::alive, 1);
  // Get skips the check that the arrow makes, so the dead component's memory can still be read.
  EXPECT_EQ(held.Get()->Owner().Get(), child.Get());
  held = nullptr;
  EXPECT_EQ(Recorder::alive, 0);
}

TEST_F(SceneObjectTest, StepsMayDestroyAndCreateWhatTheEngineIsWalking) {
  const Ref<SceneObject> a = SceneObject::Create("a");
  const Ref<SceneObject> b = SceneObject::Create("b");
  a->AddComponent<Recorder>()->onFrame = [&](Recorder& self) {
    // Destroys its own object and the next one, and makes a new one.
    self.Owner()->Destroy();
    // The closure lives in the component whose object was just destroyed. It can go on using its
    // captures because that memory stays until the end of the frame.
    b->Destroy();
    SceneObject::Create("c")->AddComponent<Recorder>();
  };
  b->AddComponent<Recorder>();
  // In the first frame b gets its first step but no frame step, since a destroys it; c is created
  // at once and takes its first and frame steps in the second.
  Step();
  Step();
  EXPECT_THAT(Recorder::journal,
              ElementsAre("a.create", "b.create", "a.first", "b.first", "a.frame", "a.destroy",
                          "b.destroy", "c.create", "c.first", "c.frame"));
  EXPECT_EQ(Recorder::alive, 1);
}

TEST_F(SceneObjectTest, FirstFrameComesBeforeFrameAndWaitsForAnActiveObject) {
  const Ref<SceneObject> hidden = SceneObject::Create("hidden");
  // Components added under an inactive object get no create step until it is activated, so inner
  // appears only in the second journal.
  hidden->SetActive(false);
  const Ref<SceneObject> inner = SceneObject::Create("inner", hidden.Get());
  inner->AddComponent<Recorder>();
  const Ref<Recorder> shown = SceneObject::Create("shown")->AddComponent<Recorder>();
  shown->onFrame = [&](Recorder& self) {
    // Runs once only. Clearing the function destroys the running closure, so nothing after this
    // may use a capture.
    self.onFrame = nullptr;
    SceneObject::Create("late")->AddComponent<Recorder>();
  };
  Step();
  EXPECT_THAT(Recorder::journal,
              ElementsAre("shown.create", "shown.first", "shown.frame", "late.create"));

  Recorder::journal.clear();
  hidden->SetActive(true);
  shown->SetEnabled(false);
  // Here both first steps come before either frame step; late was made during the previous frame
  // and had to wait.
  Step();
  EXPECT_THAT(Recorder::journal, ElementsAre("inner.create", "inner.first", "late.first",
                                             "inner.frame", "late.frame"));
}

TEST_F(SceneObjectTest, AFailingStepIsLoggedAndTheFrameGoesOn) {
  // Throws in each of the two frames, so a failure does not switch the component off and two
  // errors are logged.
  SceneObject::Create("bad")->AddComponent<Recorder>()->onFrame = [](Recorder&) {
    throw FormatError("broken");
  };
  SceneObject::Create("good")->AddComponent<Recorder>();
  Step(2);
  EXPECT_EQ(std::count(Recorder::journal.begin(), Recorder::journal.end(), "good.frame"), 2);
  const auto errors = Lines(LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("OnFrame: broken"));
}

TEST_F(SceneObjectTest, DisablingComesOnceByEachRoadAndBeforeTheDestructionStep) {
  const Ref<SceneObject> a = SceneObject::Create("a");
  const Ref<SceneObject> b = SceneObject::Create("b", a.Get());
  const Ref<SceneObject> never = SceneObject::Create("never");
  never->SetActive(false);
  const Ref<SceneObject> d = SceneObject::Create("d");
  const Ref<SceneObject> moved = SceneObject::Create("moved");
  // The object never is inactive already, so its component gets no create step and hence no
  // disable or destroy step later.
  for (const auto& object : {a, b, never, d, moved}) object->AddComponent<AppRecorder>();
  Recorder::journal.clear();

  a->GetComponent<AppRecorder>()->SetEnabled(false);
  a->GetComponent<AppRecorder>()->SetEnabled(false);
  a->SetActive(false);  // only b still took its steps
  a->SetActive(false);
  moved->SetParent(a.Get());  // switched off by its new parent
  // Moves from one inactive parent to another, so nothing changes for it and no entry is added.
  moved->SetParent(never.Get());
  d->Destroy();
  a->Destroy();      // nothing under it takes steps any more
  never->Destroy();  // never woke
  EXPECT_THAT(Recorder::journal,
              ElementsAre("a.disable", "b.disable", "moved.disable", "d.disable", "d.destroy",
                          "b.destroy", "a.destroy", "moved.destroy"));
}

TEST_F(SceneObjectTest, PauseAndResumeComeBetweenFramesOnceForEachChange) {
  const Ref<SceneObject> shown = SceneObject::Create("shown");
  shown->AddComponent<AppRecorder>();
  SceneObject::Create("off")->AddComponent<AppRecorder>()->SetEnabled(false);
  Step();
  Recorder::journal.clear();

  backend_->SetPaused(true);
  EXPECT_TRUE(Recorder::journal.empty());
  // SetPaused only leaves a request; the step reports it after the frame, hence shown.frame before
  // shown.pause.
  Step();
  backend_->SetPaused(true);
  Step();
  backend_->SetPaused(false);
  Step();
  EXPECT_THAT(Recorder::journal, ElementsAre("shown.frame", "shown.pause", "shown.frame",
                                             "shown.frame", "shown.resume"));
}

TEST_F(SceneObjectTest, TheQuitComesOnceBeforeTheTearDownComponentsFirst) {
  // With the quit asked for before the stop and without; either way it comes once.
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked);
    // The first pass stops the engine that the fixture started, so the second has to start
    // another.
    if (!Loop::IsRunning()) {
      auto backend = std::make_unique<HeadlessBackend>();
      // Taken before the move, since the loop owns the backend afterwards and the unique_ptr is
      // empty.
      backend_ = backend.get();
      Loop::Start(std::move(backend));
    }
    Recorder::journal.clear();
    SceneObject::Create("first")->AddComponent<AppRecorder>();
    SceneObject::Create("failing")->AddComponent<FailingQuit>();
    const Ref<SceneObject> kept = SceneObject::Create("kept");
    kept->KeepAcrossLoads();
    kept->AddComponent<AppRecorder>();
    const Action listener = [] { Recorder::journal.push_back("listener.quit"); };
    Loop::Quitting.Add(listener);
    if (asked) {
      Loop::QuitApplication();
      EXPECT_TRUE(Loop::HasQuit());
      Loop::QuitApplication();
    }
    // Runs the quit steps if they have not run yet, then tears down, with the kept object last.
    Loop::Stop();
    Loop::Quitting.Remove(listener);
    EXPECT_THAT(Recorder::journal,
                ElementsAre("first.create", "failing.create", "kept.create", "first.quit",
                            "kept.quit", "listener.quit", "first.disable", "first.destroy",
                            "failing.destroy", "kept.disable", "kept.destroy"));
  }
  EXPECT_THAT(Lines(LogType::Error),
              ElementsAre(::testing::HasSubstr("OnApplicationQuit: cannot quit"),
                          ::testing::HasSubstr("OnApplicationQuit: cannot quit")));
}

TEST_F(SceneObjectTest, FindsByPathAndMovesKeepingTheWorldPlacement) {
  const Ref<SceneObject> helper = SceneObject::Create("Helper");
  const Ref<SceneObject> group = SceneObject::Create("InvokeGroup", helper.Get());
  const Ref<SceneObject> timer = SceneObject::Create("timer", group.Get());
  EXPECT_EQ(SceneObject::Find("/Helper/InvokeGroup"), group);
  // Without a leading slash a path may begin at any depth; with one it must begin at a root, so
  // "/InvokeGroup" finds nothing.
  EXPECT_EQ(SceneObject::Find("InvokeGroup/timer"), timer);
  EXPECT_EQ(SceneObject::Find("timer"), timer);
  EXPECT_FALSE(SceneObject::Find("/InvokeGroup"));
  EXPECT_EQ(helper->FindChild("InvokeGroup/timer"), timer);

  group->SetActive(false);
  // Find passes over inactive objects, while FindChild still reaches them.
  EXPECT_FALSE(SceneObject::Find("/Helper/InvokeGroup/timer"));
  EXPECT_EQ(helper->FindChild("InvokeGroup/timer"), timer);

  helper->GetTransform()->SetLocalPosition({10, 0, 0});
  helper->GetTransform()->SetLocalScale({2, 2, 2});
  const Ref<SceneObject> loose = SceneObject::Create("loose");
  loose->GetTransform()->SetLocalPosition({4, 0, 0});
  loose->SetParent(helper.Get());
  // The world x stays 4, so the local one is (4 - 10) / 2 = -3 under the moved and scaled parent.
  EXPECT_NEAR(loose->GetTransform()->LocalPosition().x, -3.0f, 1e-5);
  EXPECT_NEAR(loose->GetTransform()->Position().x, 4.0f, 1e-5);
  loose->SetAsFirstSibling();
  EXPECT_EQ(helper->Child(0), loose);
  EXPECT_EQ(group->SiblingIndex(), 1);
  EXPECT_THROW(helper->SetParent(timer.Get()), ArgumentError);
}

// Children leave through destruction, moves and reordering, in and out of order, so that the
// list's empty places open and close between every kind of read.
TEST_F(SceneObjectTest, SiblingsKeepTheirOrderWhileOthersLeave) {
  const Ref<SceneObject> group = SceneObject::Create("group");
  const Ref<SceneObject> other = SceneObject::Create("other");
  std::vector<Ref<SceneObject>> kept;
  for (int i = 0; i < 12; ++i) {
    const Ref<SceneObject> child = SceneObject::Create(std::to_string(i), group.Get());
    // 0, 3, 6 and 9 stay, 1, 4, 7 and 10 are destroyed, and 2, 5, 8 and 11 move away while the
    // list is still growing.
    if (i % 3 == 0) {
      kept.push_back(child);
    } else if (i % 3 == 1) {
      child->Destroy();
    } else {
      child->SetParent(other.Get());
    }
  }
  auto names = [](const Ref<SceneObject>& parent) {
    std::vector<std::string> found;
    found.reserve(parent->ChildCount());
    for (int i = 0; i < parent->ChildCount(); ++i) found.push_back(parent->Child(i)->Name());
    return found;
  };
  EXPECT_THAT(names(group), ElementsAre("0", "3", "6", "9"));
  EXPECT_THAT(names(other), ElementsAre("2", "5", "8", "11"));
  EXPECT_EQ(kept[2]->SiblingIndex(), 2);

  kept[0]->Destroy();
  kept[3]->SetAsFirstSibling();
  EXPECT_THAT(names(group), ElementsAre("9", "3", "6"));
  EXPECT_EQ(kept[2]->SiblingIndex(), 2);
  kept[1]->SetParent(other.Get());
  EXPECT_EQ(group->FindChild("6"), kept[2]);
  EXPECT_FALSE(group->FindChild("3"));
  // A moved child goes to the end: other already had four, so "3" gets index 4.
  EXPECT_EQ(kept[1]->SiblingIndex(), 4);
  EXPECT_EQ(kept[1]->Parent(), other);

  const Ref<SceneObject> late = SceneObject::Create("late", group.Get());
  EXPECT_THAT(names(group), ElementsAre("9", "6", "late"));
  EXPECT_EQ(late->SiblingIndex(), 2);
  group->Destroy();
  EXPECT_FALSE(late);
  EXPECT_THAT(Scene::Roots(), ElementsAre(other));
}

// A kind of transform that takes the place of the plain one.
class Rect : public Transform {};

TEST_F(SceneObjectTest, ADerivedTransformReplacesThePlainOne) {
  const Ref<SceneObject> panel = SceneObject::Create("panel");
  panel->GetTransform()->SetLocalPosition({1, 2, 3});
  // The new transform takes over the position and the place of the old one, so the object still
  // has a single component.
  const Ref<Rect> rect = panel->AddComponent<Rect>();
  EXPECT_EQ(panel->GetTransform(), rect);
  EXPECT_EQ(panel->Components().size(), 1u);
  EXPECT_EQ(rect->LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(panel->GetComponent("Rect"), rect);
}

TEST_F(SceneObjectTest, LoadingASceneKeepsOnlyWhatIsKeptAcrossLoads) {
  std::vector<std::string> built;
  Scene::SetContent([&](const std::string& name) {
    built.push_back(name);
    SceneObject::Create(name + "-root");
  });
  const Ref<SceneObject> kept = SceneObject::Create("Helper");
  kept->KeepAcrossLoads();
  // Not marked itself; it survives because its root is kept.
  const Ref<SceneObject> child = SceneObject::Create("manager", kept.Get());
  const Ref<SceneObject> dropped = SceneObject::Create("splash");

  Scene::LoadScene("MainScene");
  EXPECT_TRUE(kept);
  EXPECT_TRUE(child);
  EXPECT_FALSE(dropped);
  EXPECT_THAT(built, ElementsAre("MainScene"));
  EXPECT_EQ(Scene::Name(), "MainScene");
  ASSERT_EQ(Scene::Roots().size(), 2u);
  // The kept root stays first and what the content callback built comes after it.
  EXPECT_EQ(Scene::Roots()[1]->Name(), "MainScene-root");
}

}  // namespace
}  // namespace Engine
