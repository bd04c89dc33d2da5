#include "core/services/mono_singleton.h"

#include <gmock/gmock.h>

#include "core/services/module_manager.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::SceneObject;

class CounterManager : public RuvuZuve::MonoSingleton<CounterManager> {
 public:
  int count = 0;
};

class OtherManager : public RuvuZuve::MonoSingleton<OtherManager> {};

using MonoSingletonTest = EngineTest;

TEST_F(MonoSingletonTest, LivesUnderOneKeptHelperAndComesBackFreshAfterDestruction) {
  const Ref<CounterManager> first = CounterManager::One();
  first->count = 5;
  EXPECT_EQ(CounterManager::One(), first);
  OtherManager::One();

  const Ref<SceneObject> helper = SceneObject::Find("/Helper");
  ASSERT_TRUE(helper);
  EXPECT_TRUE(helper->IsKeptAcrossLoads());
  EXPECT_EQ(Engine::Scene::Roots().size(), 1u);
  EXPECT_EQ(helper->FindChild("CounterManager"), first->Owner());
  EXPECT_EQ(helper->FindChild("OtherManager")->GetComponent<OtherManager>(), OtherManager::One());

  Engine::Scene::LoadScene("MainScene");
  EXPECT_EQ(CounterManager::One(), first);

  first->Owner()->Destroy();
  const Ref<CounterManager> second = CounterManager::One();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->count, 0);
  EXPECT_EQ(second->Owner()->Parent(), helper);

  second->Dispose();
  EXPECT_FALSE(second);
  EXPECT_EQ(CounterManager::One()->count, 0);
}

TEST_F(MonoSingletonTest, AManagerPlacedByHandIsNotFound) {
  const Ref<CounterManager> placed = SceneObject::Create("scene")->AddComponent<CounterManager>();
  EXPECT_NE(CounterManager::One(), placed);
}

TEST_F(MonoSingletonTest, ModulesAreFoundByTheirSimpleTypeName) {
  const Ref<ModuleManager> modules = ModuleManager::One();
  const Ref<CounterManager> first = SceneObject::Create("a")->AddComponent<CounterManager>();
  const Ref<CounterManager> second = SceneObject::Create("b")->AddComponent<CounterManager>();
  modules->setModule(first);
  modules->setModule(second);
  EXPECT_EQ(modules->getModule<CounterManager>(), second);
  EXPECT_EQ(modules->getModule("CounterManager"), second);
  EXPECT_FALSE(modules->getModule("Core"));
  EXPECT_FALSE(modules->getModule<OtherManager>());

  // A destroyed module stays registered and tests false.
  second->Owner()->Destroy();
  EXPECT_EQ(modules->moduleDic.size(), 1u);
  EXPECT_FALSE(modules->getModule<CounterManager>());
  modules->RemoveModule("CounterManager");
  modules->RemoveModule("CounterManager");
  EXPECT_TRUE(modules->moduleDic.empty());

  modules->moduleDic["OtherManager"] = first;
  EXPECT_THROW(modules->getModule<OtherManager>(), InvalidCastError);
}

}  // namespace
