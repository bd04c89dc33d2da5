/*
 * Packs a small source tree with the packer program, then opens the bundles and checks dependency
 * lists, lookups, delayed loading, unloading and the sharing of assets. SetUp writes and packs the
 * tree again for each test, which opens its bundles through BundleFile. The two tests of damaged
 * content build their own zips with MakeZip instead. A refusal shows as a null Ref together with
 * an error line, or for the packer as a non-zero exit status. A Ref also turns false once its
 * object is destroyed, and several checks rest on that.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "base/scope_exit.h"
#include "content_test.h"
#include "engine/animation/animator.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "support/zip_file.h"

namespace {

using Engine::Bundle;
using testing::ElementsAre;

class BundleTest : public ContentTest {
 protected:
  // Three bundles: "core" needs "ui", which needs "base"; "hero12" carries an animated actor.
  void SetUp() override {
    ContentTest::SetUp();
    Write("src/Module/base/scripts/hello.lua.txt", "return 'hello'");
    Write("src/Module/ui/bundle.json", R"({"dependencies": ["base"]})");
    Write("src/Module/ui/Panel.template.json", R"({"name": "Panel"})");
    // The red square fills the whole picture, so the pixel that a later test reads at (1, 1) is
    // pure red.
    Write("src/Module/ui/dot.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" )"
          R"(height="4" fill="red"/></svg>)");
    // Both children name the same picture, so a single instance already has two users of one
    // texture.
    Write("src/Module/ui/Dots.template.json",
          R"({"children": [{"components": [{"type": "Image", "spriteName": "dot"}]},
                           {"components": [{"type": "Image", "spriteName": "dot"}]}]})");
    Write("src/Module/core/bundle.json", R"({"dependencies": ["ui", "base"]})");
    Write("src/Module/core/ShowBubbleMessage.template.json",
          R"({"components": [{"type": "AudioSource", "volume": 0.25}],
              "children": [{"name": "message"}]})");
    Write("src/Hero/hero12/hero12.template.json",
          R"({"children": [{"name": "Picture",
              "components": [{"type": "Animator", "controllerName": "Hero12"}]}]})");
    Write("src/Hero/hero12/Hero12.controller.json",
          R"({"states": [{"name": "stand", "clip": "Animation_Stand_Hero12"}]})");
    Write("src/Hero/hero12/Animation_Stand_Hero12.clip.json",
          R"({"length": 0.5, "curves": [{"property": "position.x", "keys": [[0, 0], [0.5, 5]]}]})");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // half-packed tree.
    ASSERT_EQ(Pack("bundle --from " + (scratch / "src") + " --to " + (scratch / "out")), 0);
  }

  // Bundles are stored by kind and then by name without an extension: BundleFile("Module", "ui")
  // is out/Module/ui in the scratch folder.
  std::string BundleFile(const std::string& kind, const std::string& name) const {
    return scratch / ("out/" + kind + "/" + name);
  }
};

TEST_F(BundleTest, TheManifestListsEveryDependency) {
  // No source folder is called "Android"; the packer adds this file itself, and the manifest is an
  // asset inside it.
  const Ref<Bundle> manifestBundle = Bundle::LoadFromFile(BundleFile("Module", "Android"));
  ASSERT_TRUE(manifestBundle);
  const Ref<Engine::BundleManifest> manifest =
      manifestBundle->Load<Engine::BundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  EXPECT_THAT(manifest->GetAllDependencies("core"), ElementsAre("ui", "base"));
  EXPECT_THAT(manifest->GetAllDependencies("ui"), ElementsAre("base"));
  // A bundle without dependencies and a name that is not known give the same empty list, so an
  // empty answer does not prove that the bundle exists.
  EXPECT_TRUE(manifest->GetAllDependencies("hero12").empty());
  EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
  // The manifest object outlives its bundle when the bundle is closed without its assets.
  manifestBundle->Unload(false);
  EXPECT_TRUE(manifest);
  EXPECT_FALSE(manifestBundle);
}

TEST_F(BundleTest, AssetsAreFoundByNameFileNameOrPathAndByType) {
  const Ref<Bundle> base = Bundle::LoadFromFile(BundleFile("Module", "base"));
  ASSERT_TRUE(base);
  // One file answers to its full file name, its path inside the bundle and its name up to the
  // first dot. The comparisons with script show that each way returns the same object, not a
  // second copy.
  const Ref<Engine::TextAsset> script = base->Load<Engine::TextAsset>("hello.lua.txt");
  ASSERT_TRUE(script);
  EXPECT_EQ(script->get_text(), "return 'hello'");
  EXPECT_EQ(base->LoadAsset("scripts/hello.lua.txt"), script);
  EXPECT_EQ(base->LoadAsset("hello", "TextAsset"), script);
  // The type narrows the search: the name matches, but a text is no Template, so the result is
  // null and not an exception.
  EXPECT_FALSE(base->LoadAsset("hello", "Template"));
  EXPECT_FALSE(base->LoadAsset("missing"));

  const Ref<Bundle> core = Bundle::LoadFromFile(BundleFile("Module", "core"));
  const Ref<Engine::Template> toast = core->Load<Engine::Template>("ShowBubbleMessage");
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->Instantiate()->FindChild("message")->Name(), "message");
}

TEST_F(BundleTest, AsynchronousLoadsReportInTheNextFrame) {
  const Ref<Engine::LoadRequest> opening = Bundle::LoadFromFileAsync(BundleFile("Module", "ui"));
  int completed = 0;
  // Adding the handler after the call is early enough, because the request completes only when a
  // frame is stepped.
  opening->Completed.Add([&] { ++completed; });
  EXPECT_FALSE(opening->IsDone());
  Step();
  EXPECT_TRUE(opening->IsDone());
  EXPECT_EQ(completed, 1);
  // Each request needs a frame of its own: the bundle can be taken from the first one only after
  // the Step above.
  const Ref<Engine::LoadRequest> asset = opening->GetBundle()->LoadAssetAsync("Panel", "Template");
  Step();
  ASSERT_TRUE(asset->IsDone());
  EXPECT_EQ(asset->GetAsset()->Name(), "Panel");
}

TEST_F(BundleTest, UnloadingWithItsAssetsDestroysThem) {
  const Ref<Bundle> core = Bundle::LoadFromFile(BundleFile("Module", "core"));
  const Ref<Engine::Asset> kept = core->LoadAsset("ShowBubbleMessage");
  // With true the loaded assets go too, so a reference held outside does not keep them alive; with
  // false the manifest above survived.
  core->Unload(true);
  EXPECT_FALSE(kept);
  // Calling through a Ref whose object is gone throws, so the mistake shows as an error that can
  // be caught.
  EXPECT_THROW(core->LoadAsset("ShowBubbleMessage"), MissingObjectError);
}

TEST_F(BundleTest, AnimatorsOfOneBundleShareTheirClips) {
  const Ref<Bundle> hero = Bundle::LoadFromFile(BundleFile("Hero", "hero12"));
  const Ref<Engine::Template> actor = hero->Load<Engine::Template>("hero12");
  const auto first = actor->Instantiate()->FindChild("Picture")->GetComponent<Engine::Animator>();
  const auto second = actor->Instantiate()->FindChild("Picture")->GetComponent<Engine::Animator>();
  ASSERT_TRUE(first && second);
  // This compares identity, not content: both instances must point to the very same clip object.
  EXPECT_EQ(first->get_runtimeAnimatorController()->get_animationClips().front(),
            second->get_runtimeAnimatorController()->get_animationClips().front());
  // 15 frames of 1/60 s are 0.25 s, half of the clip. Its curve goes from 0 to 5 in 0.5 s, which
  // gives 2.5. At an even pace one frame moves about 0.17, so the tolerance forgives being one
  // frame off.
  Step(15, 1.0 / 60);
  EXPECT_NEAR(first->GetTransform()->LocalPosition().x, 2.5f, 0.2f);
}

// Every image of a picture shares one decoded texture (and so one upload) while any of them holds
// it; the bundle itself does not hold it.
TEST_F(BundleTest, ImagesOfOnePictureShareOneTexture) {
  const Ref<Bundle> ui = Bundle::LoadFromFile(BundleFile("Module", "ui"));
  const Ref<Engine::Template> dots = ui->Load<Engine::Template>("Dots");
  ASSERT_TRUE(dots);
  const auto textures = [](const Ref<Engine::SceneObject>& made) {
    std::vector<Ref<Engine::Texture>> found;
    for (const Ref<Engine::SceneObject>& child : made->Children()) {
      found.push_back(child->GetComponent<Engine::Image>()->sprite->GetTexture());
    }
    return found;
  };
  const Ref<Engine::SceneObject> first = dots->Instantiate();
  const Ref<Engine::SceneObject> second = dots->Instantiate();
  std::vector<Ref<Engine::Texture>> firstTextures = textures(first);
  ASSERT_EQ(firstTextures.size(), 2u);
  EXPECT_EQ(firstTextures[0], firstTextures[1]);
  // Four images in two separate instances all show one texture object.
  EXPECT_THAT(textures(second), ElementsAre(firstTextures[0], firstTextures[0]));
  EXPECT_EQ(firstTextures[0]->GetPixel(1, 1), glm::vec4(1, 0, 0, 1));

  // The serial is kept as a plain number because a Ref to the texture would itself hold it, and
  // the picture would never be decoded anew.
  const std::uint64_t serial = firstTextures[0]->Serial();
  // These references count as holders like the images do, so they have to go before the reload can
  // give a new texture.
  firstTextures.clear();
  first->Destroy();
  second->Destroy();
  Step();
  EXPECT_NE(textures(dots->Instantiate())[0]->Serial(), serial);
}

TEST_F(BundleTest, ADependencyOnNoBundleStopsThePacking) {
  // Module "a" has a file to pack, which leaves the unknown dependency as the reason to stop. The
  // output goes to a folder of its own, away from what SetUp packed.
  Write("bad/Module/a/bundle.json", R"({"dependencies": ["nothing"]})");
  Write("bad/Module/a/x.txt", "x");
  EXPECT_NE(Pack("bundle --from " + (scratch / "bad") + " --to " + (scratch / "badout")), 0);
}

// Writes a zip of these entries, stored uncompressed so that a test can change their bytes.
std::string MakeZip(const std::string& file,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
  WriteZip(file, entries, {.stored = true});
  return file;
}

// Replaces every occurrence. The search resumes one character after the start of the last
// replacement and so looks into the inserted text too; `to` must not contain `from` beyond its
// first character, or the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST_F(BundleTest, DamagedOrHostileBundlesFailWithTheirNameAndNoCrash) {
  const std::string good = MakeZip(scratch / "good", {{"a.txt", "hello"}});
  const std::string bytes = Files::ReadText(good);
  // The stored size of "a.txt" (5) is written little-endian in both headers, next to its CRC.
  const std::string five = std::string("\x05\x00\x00\x00", 4);
  // A zip header holds the packed size directly followed by the unpacked size, and for a stored
  // entry both are 5. The two size cases keep the first and change the second, to 0x7fffffff
  // (2147483647) and to 9, so the header promises more bytes than the entry has.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage", "this is not a zip at all"},
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"empty", ""},
      {"huge_size", Replaced(bytes, five + five, five + std::string("\xff\xff\xff\x7f", 4))},
      {"longer_size", Replaced(bytes, five + five, five + std::string("\x09\x00\x00\x00", 4))},
  };
  for (const auto& [name, content] : cases) Files::WriteAtomically(scratch / name, content);
  // The remaining cases join the list only after the loop above has written its files; added
  // earlier, their empty content would be written as well. The content is not used from here on.
  cases.push_back({"escaping", ""});
  MakeZip(scratch / "escaping", {{"../evil.txt", "x"}});
  cases.push_back({"absolute", ""});
  MakeZip(scratch / "absolute", {{"/etc/evil.txt", "x"}});
  cases.push_back({"missing", ""});
  std::filesystem::remove(scratch / "missing");
  for (const auto& [name, content] : cases) {
    EXPECT_FALSE(Bundle::LoadFromFile(scratch / name)) << name;
    // Error lines add up over the loop, so each case is matched by its own full path.
    EXPECT_TRUE(ErrorMentions(scratch / name)) << name;
  }
  // The untouched zip still opens, which shows that the cases fail because of their changes and
  // not because of how MakeZip writes.
  EXPECT_TRUE(Bundle::LoadFromFile(good));
}

TEST_F(BundleTest, ADamagedAssetInAGoodBundleIsAnErrorThatNamesBoth) {
  // The JSON of the second entry lacks its closing brace. The zip around it is sound, so the
  // bundle opens and the error comes only when that asset is loaded.
  const std::string file =
      MakeZip(scratch / "mixed", {{"ok.txt", "fine"}, {"bad.template.json", "{\"name\": 3"}});
  const Ref<Bundle> mixed = Bundle::LoadFromFile(file);
  ASSERT_TRUE(mixed);
  EXPECT_FALSE(mixed->LoadAsset("bad"));
  EXPECT_TRUE(ErrorMentions("bad.template.json"));
  EXPECT_TRUE(ErrorMentions(file));
  // A failed load does not spoil the bundle for its other assets.
  EXPECT_TRUE(mixed->LoadAsset("ok"));
}

}  // namespace
