/*
 * Loads templates, scenes and other resources by name and checks both what they make and how they
 * are refused. A template can fail at two stages: Load returns null and logs an error when the
 * file itself is wrong, while Instantiate throws a FormatError when something the file names
 * cannot be found or used. Tests with files of their own write them to the scratch folder and
 * point Resources there; the others use the built-in content that the fixture selects. Comparing
 * the number of scene roots before and after shows that a failure leaves no object behind.
 */
#include <gmock/gmock.h>

#include "assets/probe_component.h"
#include "base/json.h"
#include "content_test.h"
#include "engine/assets/asset_cache.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_files.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/video/video_player.h"

namespace {

using Engine::Resources;
using Engine::Scene;
using Engine::SceneObject;
using Engine::Template;
using testing::ElementsAre;
using testing::HasSubstr;

using TemplateTest = ContentTest;

TEST_F(TemplateTest, MakesObjectsWithComponentsFieldsAndAssets) {
  const Ref<Template> toast = Resources::Load<Template>("Test/Toast");
  ASSERT_TRUE(toast);
  const Ref<SceneObject> made = toast->Instantiate();
  EXPECT_EQ(made->Name(), "Toast");
  EXPECT_EQ(made->GetTransform()->LocalPosition(), glm::vec3(0, -100, 0));
  const auto source = made->GetComponent<Engine::AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  ASSERT_TRUE(source->get_clip());
  EXPECT_EQ(source->get_clip()->Name(), "SE101");
  ASSERT_EQ(made->ChildCount(), 2);
  EXPECT_TRUE(made->FindChild("message")->IsActiveSelf());
  // FindChild also finds children that are switched off.
  EXPECT_FALSE(made->FindChild("Hidden")->IsActiveSelf());
  // A second instance is a new object from the same asset.
  EXPECT_NE(toast->Instantiate(made.Get()), made);
  // The argument is the parent, so the second instance becomes a third child next to the two that
  // came from the file.
  EXPECT_EQ(made->ChildCount(), 3);
}

TEST_F(TemplateTest, CreationStepsSeeTheWholeSubtreeAndEveryField) {
  Write("Probe.template.json", R"({"name": "Root", "components": [
      {"type": "ProbeComponent", "count": 3, "weight": 1.5, "label": "hi", "numbers": [1, 2],
       "offset": [1, 2, 3]}],
      "children": [{"name": "A"}, {"name": "B"}]})");
  // From here on names are looked up in the scratch folder. The root need not be put back, since
  // the fixture sets it before each test.
  Resources::SetRoot(scratch.Path());
  const Ref<SceneObject> made = Resources::Load<Template>("Probe")->Instantiate();
  const auto probe = made->GetComponent<ProbeComponent>();
  EXPECT_EQ(probe->count, 3);
  EXPECT_FLOAT_EQ(probe->weight, 1.5f);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_THAT(probe->numbers, ElementsAre(1, 2));
  EXPECT_EQ(probe->offset, glm::vec3(1, 2, 3));
  // The field starts at -1, so 2 proves both that the creation step ran and that A and B were
  // already attached by then.
  EXPECT_EQ(probe->childrenAtCreation, 2);
}

// Each of these is refused when loaded, with an error that names the file, and makes nothing.
TEST_F(TemplateTest, DamagedTemplatesNameTheirFileAndMakeNothing) {
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  std::string many = R"({"children": [)";
  // The first pass adds no comma, so the text is well-formed JSON with 20001 empty children, and
  // their number is what gets it refused.
  for (int i = 0; i < 20001; ++i) many += std::string(i ? "," : "") + "{}";
  many += "]}";
  // The number cases guard against silent conversion. 4294967297 is 2^32 + 1 and would become a
  // harmless-looking 1 if cut to 32 bits, so the range has to be checked before narrowing; 1e300
  // is far above the largest float, about 3.4e38.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", R"({"name": "A", "comp)"},
      {"not_an_object", R"([1, 2])"},
      {"unknown_component", R"({"components": [{"type": "NoSuchThing"}]})"},
      {"not_a_component", R"({"components": [{"type": "Engine.Tween"}]})"},
      {"unknown_field", R"({"components": [{"type": "ProbeComponent", "nothing": 1}]})"},
      {"unknown_member", R"({"name": "A", "colour": "red"})"},
      {"bad_position", R"({"position": [1, "x", 3]})"},
      {"unknown_rect_member", R"({"rect": {"width": [1, 2]}})"},
      {"huge_rect_size", R"({"rect": {"sizeDelta": [1e30, 2]}})"},
      {"wrong_type", R"({"components": [{"type": "ProbeComponent", "count": "many"}]})"},
      {"huge_int", R"({"components": [{"type": "ProbeComponent", "count": 1e300}]})"},
      {"wrapped_int", R"({"components": [{"type": "ProbeComponent", "count": 4294967297}]})"},
      {"huge_float", R"({"components": [{"type": "ProbeComponent", "weight": 1e300}]})"},
      {"no_component", R"({"components": [{"type": "TweenParams"}]})"},
      {"short_vector", R"({"components": [{"type": "ProbeComponent", "offset": [1, 2]}]})"},
      {"deep", deep},
      {"many", many},
  };
  Resources::SetRoot(scratch.Path());
  const size_t roots = Scene::Roots().size();
  for (const auto& [name, text] : cases) {
    Write(name + ".template.json", text);
    EXPECT_FALSE(Resources::Load(name)) << name;
    // Each case has its own file name, because errors of earlier cases are still in the log.
    EXPECT_TRUE(ErrorMentions(name + ".template.json")) << name;
  }
  EXPECT_EQ(Scene::Roots().size(), roots);
}

TEST_F(TemplateTest, AFailingInstanceLeavesNoObject) {
  // What they name is not beside them, or is no picture.
  Write("Orphan.template.json", R"({"name": "O", "children": [{"name": "P",
      "components": [{"type": "Animator", "controllerName": "Missing"}]}]})");
  Write("Blind.template.json", R"({"name": "B", "components": [
      {"type": "Image", "spriteName": "NoPicture"}]})");
  // "Orphan" does exist beside this file, but as a template: finding the name is not enough, it
  // must also be a picture.
  Write("Wrong.template.json", R"({"name": "W", "components": [
      {"type": "Image", "spriteName": "Orphan"}]})");
  Resources::SetRoot(scratch.Path());
  // Only the first entry spells out its type; it fixes the element type of the list, and the other
  // braces convert to it.
  for (const auto& [name, missing] : {std::pair<std::string, std::string>{"Orphan", "Missing"},
                                      {"Blind", "NoPicture"},
                                      {"Wrong", "Orphan"}}) {
    const Ref<Template> orphan = Resources::Load<Template>(name);
    ASSERT_TRUE(orphan);
    const size_t roots = Scene::Roots().size();
    try {
      orphan->Instantiate();
      FAIL() << "no failure";
    } catch (const FormatError& failure) {
      // The message must name the template as well as what it asked for, as either alone would not
      // lead to the wrong line.
      EXPECT_THAT(failure.what(), HasSubstr(name + ".template.json"));
      EXPECT_THAT(failure.what(), HasSubstr(missing));
    }
    // The roots are counted after a frame, so nothing is promised about the moment right after the
    // throw.
    Step();
    EXPECT_EQ(Scene::Roots().size(), roots);
  }
}

TEST_F(TemplateTest, ScenesComeFromSceneFiles) {
  Engine::SceneFiles::Install();
  Scene::LoadScene("Sample");
  std::vector<std::string> names;
  for (const Ref<SceneObject>& root : Scene::Roots()) names.push_back(root->Name());
  EXPECT_THAT(names, ElementsAre("MainCamera", "AwakeVideo", "Blinker"));
  // No frame has been stepped since the scene was loaded, so the video must already be playing
  // when LoadScene returns.
  EXPECT_TRUE(
      SceneObject::Find("/AwakeVideo")->GetComponent<Engine::VideoPlayer>()->get_isPlaying());
  // An unknown scene throws, unlike Resources::Load, which returns null for an unknown name.
  EXPECT_THROW(Scene::LoadScene("Nowhere"), FileError);
}

TEST_F(TemplateTest, ResourcesStayWhileHeldAndGoWhenUnused) {
  Resources::UnloadUnusedAssets();
  const Ref<Engine::Asset> held = Resources::Load("Test/Rise");
  ASSERT_TRUE(held);
  // The Ref returned here is dropped at the end of the statement, so after it only the cache keeps
  // the asset.
  ASSERT_TRUE(Resources::Load("Test/Blinker"));
  EXPECT_EQ(Resources::Load("Test/Rise"), held);
  // Counted after both loads, so that the difference below comes from the unloading alone.
  const int known = Engine::AssetCache::KnownCount();
  const Ref<Engine::LoadRequest> unload = Resources::UnloadUnusedAssets();
  // The request completes with the next frame, and the count is meaningful only after that.
  EXPECT_FALSE(unload->IsDone());
  Step();
  EXPECT_TRUE(unload->IsDone());
  // The state machine and its clip were held by nothing but the cache.
  EXPECT_EQ(Engine::AssetCache::KnownCount(), known - 2);
  EXPECT_EQ(Resources::Load("Test/Rise"), held);
  // The type is checked for an asset that is already loaded too, and a mismatch gives null.
  EXPECT_FALSE(Resources::Load("Test/Rise", "AudioClip"));
  // A path that climbs out of the resource root gives null.
  EXPECT_FALSE(Resources::Load("../etc/passwd"));
}

}  // namespace
