// Hostile bundles and asset files: a bundle (a zip) is opened and every asset in it decoded; a
// single file is decoded by its kind. Templates are made into scene objects, clips are sampled
// on them and manifests are walked, as the game would, and then everything is destroyed again.

#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_object.h"
#include "fuzz_engine.h"
#include "fuzz_input.h"

namespace {

void Use(const Ref<Engine::Asset>& asset) {
  if (const Ref<Engine::Template> made = asset.As<Engine::Template>()) {
    for (const Ref<Engine::SceneObject>& object : made->InstantiateAll(nullptr)) object->Destroy();
  } else if (const Ref<Engine::BundleManifest> manifest = asset.As<Engine::BundleManifest>()) {
    for (const std::string& bundle : manifest->GetAllAssetBundles()) {
      manifest->GetAllDependencies(bundle);
    }
  } else if (const Ref<Engine::AnimationClip> clip = asset.As<Engine::AnimationClip>()) {
    const Ref<Engine::SceneObject> root = Engine::SceneObject::Create("clip root");
    clip->Sample(*root, 0.5f);
    root->Destroy();
  }
}

const char* const kPaths[] = {
    "ui/panel.template.json",    "scenes/farm.scene.json",   "anim/walk.clip.json",
    "anim/hero.controller.json", "AssetBundleManifest.json", "sound/click.wav",
    "video/intro.ogv",           "config/text.json",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine& engine = FuzzEngine::Get();
  FuzzInput input(data, size);
  const std::size_t which = input.Pick(std::size(kPaths) + 1);
  Bytes bytes = input.Rest();
  try {
    if (which == std::size(kPaths)) {
      const std::string path = engine.Scratch() + "/fuzz.bundle";
      std::ofstream(path, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      const Ref<Engine::Bundle> bundle = Engine::Bundle::Open(path);
      try {
        for (const Ref<Engine::Asset>& asset : bundle->LoadAllAssets("")) Use(asset);
      } catch (const std::exception&) {
      }
      bundle->Unload(true);
    } else {
      Use(Engine::DecodeAsset(kPaths[which], std::move(bytes), nullptr));
    }
  } catch (const std::exception&) {
    // refused with a clear error
  }
  engine.Step();
  return 0;
}
