#include "core/assets/asset_bundle_manager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>

#include "base/error.h"
#include "core/assets/asset_manager.h"
#include "core/assets/assets_fixture.h"
#include "core/assets/bundle_files.h"
#include "core/assets/dispose_tool.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/resources_manager.h"

namespace {

using testing::ElementsAre;

class AssetBundleManagerTest : public AssetsTest {
 protected:
  void Bundle(ABType kind, const std::string& name,
              const std::map<std::string, std::string>& files) {
    WriteBundle(PersistentAssetsManager::One()->GetAssetBundleFilePath(kind, name), files);
  }

  // The manifest bundle, from "name": [dependencies...] pairs.
  void Manifest(const std::string& bundles) {
    Bundle(ABType::Module, "Android",
           {{"AssetBundleManifest.json", "{\"bundles\": {" + bundles + "}}"}});
  }

  Ref<AssetBundleManager> Initialised() {
    const Ref<AssetBundleManager> manager = AssetBundleManager::One();
    bool ready = false;
    manager->Initialize([&] { ready = true; }, nullptr);
    EXPECT_TRUE(ready);
    return manager;
  }

  int Opened(const std::string& name) const {
    const auto lines = Lines(Engine::LogType::Info);
    return static_cast<int>(std::count(lines.begin(), lines.end(), "正在加载AB包 : " + name));
  }
};

TEST_F(AssetBundleManagerTest, ModuleRequestsLoadEachDependencyOnceAndShareWhatIsLoaded) {
  Manifest(R"("base": {"dependencies": []}, "mid": {"dependencies": ["base"]},
              "a": {"dependencies": ["mid", "base"]}, "b": {"dependencies": ["base"]},
              "c": {"dependencies": ["base"]})");
  for (const char* name : {"base", "mid", "a", "b", "c"})
    Bundle(ABType::Module, name, {{"x.txt", name}});
  const Ref<AssetBundleManager> manager = Initialised();

  EXPECT_THAT(manager->_GetAllBundlesName("a"), ElementsAre("mid", "base", "a"));
  std::vector<std::string> heard;
  manager->LoadAssetBundleAsync(ABType::Module, "a", [&] { heard.push_back("a"); }, nullptr);
  manager->LoadAssetBundleAsync(ABType::Module, "b", [&] { heard.push_back("b"); }, nullptr);
  Step(10);
  EXPECT_THAT(heard, testing::UnorderedElementsAre("a", "b"));
  EXPECT_EQ(Opened("base"), 1);
  EXPECT_EQ(manager->GetAllLoadedAssetBundles(), "a, b, base, mid, ");

  // Dependencies already loaded: only the bundle itself.
  EXPECT_THAT(manager->_GetAllBundlesName("c"), ElementsAre("c"));
  EXPECT_EQ(AssetManager::One()->LoadTextAsset("c#x.txt"), nullptr);
  manager->LoadAssetBundleAsync(ABType::Module, "c", [&] { heard.push_back("c"); }, nullptr);
  Step(3);
  EXPECT_EQ(heard.back(), "c");
  EXPECT_EQ(AssetManager::One()->LoadTextAsset("c#x.txt")->get_text(), "c");
}

TEST_F(AssetBundleManagerTest, AFailedDependencyEndsTheRequestInOneErrorAfterTheRestLoaded) {
  Manifest(R"("gone": {"dependencies": []}, "base": {"dependencies": []},
              "top": {"dependencies": ["gone", "base"]})");
  Bundle(ABType::Module, "base", {{"x.txt", "base"}});
  Bundle(ABType::Module, "top", {{"x.txt", "top"}});
  const Ref<AssetBundleManager> manager = Initialised();
  int succeeded = 0;
  int failed = 0;
  manager->LoadAssetBundleAsync(ABType::Module, "top", [&] { ++succeeded; }, [&] { ++failed; });
  Step(10);
  EXPECT_EQ(succeeded, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(manager->GetAllLoadedAssetBundles(), "base, top, ");
  EXPECT_THAT(Lines(Engine::LogType::Error), testing::Contains("AB gone file not find"));

  // A kind that is none of the three is ignored.
  manager->LoadAssetBundleAsync(
      static_cast<ABType>(7), "gone", [&] { ++succeeded; }, [&] { ++failed; });
  Step(3);
  EXPECT_EQ(succeeded + failed, 1);
}

TEST_F(AssetBundleManagerTest, HeroAndOtherRequestsOfOneNameAreJoinedAndHeardInJoinOrder) {
  Manifest("");
  Bundle(ABType::Hero, "hero1", {{"x.txt", "hero"}});
  const Ref<AssetBundleManager> manager = Initialised();
  std::vector<std::string> heard;
  const auto say = [&](const std::string& what) {
    return [&heard, what] { heard.push_back(what); };
  };

  // The second request of the frame finds the bundle opened by the first and answers first.
  manager->LoadAssetBundleAsync(ABType::Hero, "hero1", say("first"), say("first failed"));
  manager->LoadAssetBundleAsync(ABType::Hero, "hero1", say("second"), say("second failed"));
  Step(4);
  EXPECT_THAT(heard, ElementsAre("second", "first"));
  EXPECT_EQ(Opened("hero1"), 1);

  // Requests that find a load under way wait for it and hear in the order they joined.
  heard.clear();
  EXPECT_FALSE(manager->CheckABOnLoading("busy", say("starter"), say("starter failed")));
  manager->LoadAssetBundleAsync(ABType::Other, "busy", say("a"), say("a failed"));
  manager->LoadAssetBundleAsync(ABType::Other, "busy", nullptr, say("b failed"));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Opened("busy"), 0);
  manager->CallLoadABFunc("busy", 1);
  EXPECT_THAT(heard, ElementsAre("a failed", "b failed"));
  // Once ended, the name starts a load of its own again.
  heard.clear();
  manager->LoadAssetBundleAsync(ABType::Other, "busy", say("c"), say("c failed"));
  Step(3);
  EXPECT_THAT(heard, ElementsAre("c failed"));
  EXPECT_TRUE(manager->_loadingAB.empty());
}

TEST_F(AssetBundleManagerTest, BeforeInitialiseNothingIsLoadedAndRequestsAreRefused) {
  const Ref<AssetBundleManager> manager = AssetBundleManager::One();
  EXPECT_EQ(manager->GetAllLoadedAssetBundles(), "");
  EXPECT_THROW(manager->LoadAssetBundleAsync(ABType::Hero, "h", nullptr, nullptr),
               InvalidOperationError);
  EXPECT_EQ(AssetManager::One()->LoadAssetTemplate("ui#panel"), nullptr);
  EXPECT_THAT(Lines(Engine::LogType::Warning), testing::Contains("还没有加载 ui AB包"));

  int failed = 0;
  manager->Initialize(nullptr, [&] { ++failed; });
  manager->Initialize();
  EXPECT_EQ(failed, 1) << "the error callback runs once";
  // The manifest bundle must name its manifest.
  Bundle(ABType::Module, "Android", {{"other.txt", "x"}});
  manager->Initialize(nullptr, [&] { ++failed; });
  EXPECT_EQ(failed, 2);
  EXPECT_TRUE(manager->_BundlesPath.empty());
  EXPECT_THROW(manager->LoadAssetBundleAsync(ABType::Module, "m", nullptr, nullptr),
               InvalidOperationError);
}

TEST_F(AssetBundleManagerTest, TypedAssetsByAddress) {
  Manifest(R"("ui": {"dependencies": []})");
  Bundle(ABType::Module, "ui",
         {{"icons/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"/>)"},
          {"icons/b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"},
          {"bad.png", "no picture"},
          {"grey.material.json", R"({"effect": "ColorAdjust", "floats": {"_Hue": 0.25}})"},
          {"odd.material.json", R"({"effect": "Sepia"})"},
          {"note.txt", "hello"}});
  Initialised();
  const Ref<AssetManager> assets = AssetManager::One();
  bool loaded = false;
  assets->LoadAssetBundleAsync("ui", [&] { loaded = true; }, nullptr);
  Step(2);
  ASSERT_TRUE(loaded);

  EXPECT_EQ(assets->LoadSprite("ui#icons/a.svg")->Width(), 4);
  EXPECT_EQ(assets->LoadSprite("ui#bad"), nullptr);
  EXPECT_EQ(assets->LoadSprite("ui#note"), nullptr);
  const Ref<Engine::SpriteAtlas> atlas = assets->LoadSpriteAtlas("ui#icons");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteCount(), 2);
  EXPECT_EQ(atlas->GetSprite("b")->Height(), 8);
  EXPECT_EQ(assets->LoadTextAsset("ui#note.txt")->get_text(), "hello");
  EXPECT_EQ(assets->LoadAssetTemplate("ui#note.txt"), nullptr) << "a text is no template";
  EXPECT_EQ(assets->LoadTextAsset("ui"), nullptr) << "an address without #";

  Ref<Engine::Material> material;
  Ref<Engine::Material> odd = New<Engine::Material>();
  std::string text;
  int answers = 0;
  assets->LoadMaterialAsync("ui#grey", [&](Ref<Engine::Material> made) { material = made; });
  assets->LoadMaterialAsync("ui#odd", [&](Ref<Engine::Material> made) { odd = made; });
  assets->LoadTextAssetAsync("ui#note.txt",
                             [&](Ref<Engine::TextAsset> note) { text = note->get_text(); });
  assets->LoadTextAssetAsync("gone#note.txt", [&](Ref<Engine::TextAsset>) { ++answers; });
  assets->LoadSpriteAtlasAsync(
      "ui#icons", [&](Ref<Engine::SpriteAtlas> made) { answers += made->SpriteCount(); });
  EXPECT_EQ(text, "") << "answered in a later frame";
  Step(2);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->Effect(), Engine::MaterialEffect::ColorAdjust);
  EXPECT_FLOAT_EQ(material->GetFloat("_Hue"), 0.25f);
  EXPECT_EQ(odd, nullptr);
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(answers, 2) << "the atlas only; an unloaded bundle calls nothing back";
  EXPECT_THAT(Lines(Engine::LogType::Warning),
              testing::Contains("还没有加载 gone AB包  -- gone#note.txt"));
}

TEST_F(AssetBundleManagerTest, AFailedHeroBundleIsHeardAndAHeroTemplateArrives) {
  Manifest("");
  Bundle(ABType::Hero, "hero3", {{"hero3.template.json", R"({"name": "Hero", "components": []})"}});
  Initialised();
  std::vector<std::string> heard;
  const AssetManager::TemplateResponse success = [&](Ref<Engine::Template> hero) {
    heard.push_back(hero ? "template" : "none");
  };
  const AssetManager::TemplateResponse failure = [&](Ref<Engine::Template> hero) {
    heard.push_back(hero ? "failed with a template" : "failed");
  };
  AssetManager::One()->LoadHeroAsset(3, success, failure, "hero");
  AssetManager::One()->LoadHeroAsset(4, success, failure, "hero");
  Step(4);
  EXPECT_THAT(heard, ElementsAre("failed", "template"));
}

TEST_F(AssetBundleManagerTest, AnUnloadWithCollectionCallsBackOnceItIsDone) {
  int done = 0;
  DisposeTool::One()->ResourcesUnLoadAndGC([&] { ++done; }, true);
  EXPECT_EQ(done, 0);
  Step(2);
  EXPECT_EQ(done, 1);
  EXPECT_THAT(Lines(Engine::LogType::Info), testing::Contains("UnloadUnusedAssets isdone True"));

  // Once made, the tool unloads by itself in the frame that brings its game time to 600 seconds.
  const auto unloads = [&] {
    const auto lines = Lines(Engine::LogType::Info);
    return std::count(lines.begin(), lines.end(), "UnloadUnusedAssets isdone True");
  };
  DisposeTool::One()->time = 0;
  Step(599, 1.0);
  EXPECT_EQ(DisposeTool::One()->time, 599);
  Step(1, 1.0);
  EXPECT_EQ(DisposeTool::One()->time, 0) << "at exactly 600 seconds, not a frame later";
  Step(2, 1.0);
  EXPECT_EQ(unloads(), 2);

  Ref<Engine::Template> made;
  bool answered = false;
  ResourcesManager::One()->LoadAssetAsync<Engine::Template>(
      "Test/Toast", [&](Ref<Engine::Template> toast) { made = toast; });
  ResourcesManager::One()->LoadAssetAsync<Engine::Template>(
      "Test/Nothing", [&](Ref<Engine::Template> none) { answered = none == nullptr; });
  Step(2);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name(), "Toast");
  EXPECT_TRUE(answered);
}

}  // namespace
