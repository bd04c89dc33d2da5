/*
 * Checks how managers are built on demand as components below the object /Helper, and how the
 * module manager keeps components under their type name. One() returns the live instance or builds
 * a new one, so the tests destroy an instance and ask again. The last test fills the slots of
 * three operations with hotfixes that run in place of the bodies. Those slots are global state and
 * must be emptied before the test ends.
 */
#include "core/services/mono_singleton.h"

#include <gmock/gmock.h>

#include "core/services/module_manager.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::SceneObject;

// The counter tells a used instance, set to 5, from a fresh one, which starts at 0.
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
  // Two managers exist by now, yet there is one root, because both hang below the same helper.
  EXPECT_EQ(Engine::Scene::Roots().size(), 1u);
  EXPECT_EQ(helper->FindChild("CounterManager"), first->Owner());
  EXPECT_EQ(helper->FindChild("OtherManager")->GetComponent<OtherManager>(), OtherManager::One());

  Engine::Scene::LoadScene("MainScene");
  EXPECT_EQ(CounterManager::One(), first);

  // Destroying the owner ends the manager with it, so the next One() has to build another below
  // the surviving helper.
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
  // One() does not search the scene for an existing component; it makes its own.
  const Ref<CounterManager> placed = SceneObject::Create("scene")->AddComponent<CounterManager>();
  EXPECT_NE(CounterManager::One(), placed);
}

TEST_F(MonoSingletonTest, ModulesAreFoundByTheirSimpleTypeName) {
  const Ref<ModuleManager> modules = ModuleManager::One();
  const Ref<CounterManager> first = SceneObject::Create("a")->AddComponent<CounterManager>();
  const Ref<CounterManager> second = SceneObject::Create("b")->AddComponent<CounterManager>();
  modules->setModule(first);
  // Both have the same type name, so the second takes the place of the first.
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
  // Removing a name that is already gone is harmless.
  modules->RemoveModule("CounterManager");
  EXPECT_TRUE(modules->moduleDic.empty());

  // An entry of another type under the name throws at the cast, while an absent entry gives an
  // empty reference.
  modules->moduleDic["OtherManager"] = first;
  EXPECT_THROW(modules->getModule<OtherManager>(), InvalidCastError);
}

}  // namespace

namespace {

// A hotfix as the Lua host installs one: it knows the types behind the addresses of its slot.
template <auto Operation>
void Install(Reflect::Hotfix::Invoke invoke) {
  Reflect::kSlot<Operation>.Set(New<Reflect::Hotfix>(invoke));
}

// With its slot empty, an operation runs its own body again.
template <auto Operation>
void Clear() {
  Reflect::kSlot<Operation>.Set(nullptr);
}

TEST_F(MonoSingletonTest, HookedOperationsRunAnInstalledHotfixInsteadOfTheirBody) {
  const Ref<ModuleManager> modules = ModuleManager::One();
  // Static, so the lambdas below can use it without a capture.
  static Ref<Engine::Component> substitute;
  substitute = SceneObject::Create("substitute")->AddComponent<CounterManager>();
  // The cast picks the overload that takes a name, since getModule is also a template.
  constexpr auto byName =
      static_cast<Ref<Engine::Component> (ModuleManager::*)(const std::string&)>(
          &ModuleManager::getModule);
  Install<byName>([](Reflect::Hotfix&, void* const*, void* result) {
    // The result arrives as the untyped address of an optional, and filling it stands for
    // returning a value.
    static_cast<std::optional<Ref<Engine::Component>>*>(result)->emplace(substitute);
  });
  Install<&ModuleManager::getModule<Engine::Component>>(
      [](Reflect::Hotfix&, void* const*, void* result) {
        static_cast<std::optional<Ref<Engine::Component>>*>(result)->emplace(substitute);
      });
  Install<&ModuleManager::RemoveModule>([](Reflect::Hotfix&, void* const* arguments, void*) {
    static_cast<ModuleManager*>(arguments[0])->moduleDic.clear();
  });

  modules->moduleDic["Core"] = nullptr;
  EXPECT_EQ(modules->getModule("anything"), substitute);
  // Neither of these two instantiations has a hotfix of its own. The lookup passes through a
  // hooked operation and then casts the substitute, which is a CounterManager, so asking for
  // OtherManager throws.
  EXPECT_EQ(modules->getModule<CounterManager>(), substitute);
  EXPECT_THROW(modules->getModule<OtherManager>(), InvalidCastError);
  modules->RemoveModule("nothing");
  EXPECT_TRUE(modules->moduleDic.empty());

  Clear<byName>();
  Clear<&ModuleManager::getModule<Engine::Component>>();
  Clear<&ModuleManager::RemoveModule>();
  EXPECT_FALSE(modules->getModule<CounterManager>());
  // The static outlives the test, so its reference is dropped by hand.
  substitute = nullptr;
}

}  // namespace
