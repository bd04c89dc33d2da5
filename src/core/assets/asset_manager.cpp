#include "core/assets/asset_manager.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/strings.h"
#include "core/services/farm_debugger.h"
#include "engine/render/texture.h"

namespace {

constexpr const char* kMaterialEnding = ".material.json";

Ref<Engine::Sprite> SpriteOf(const Ref<Engine::Asset>& picture, const std::string& address) {
  if (!picture) return nullptr;
  if (picture->Kind() != "picture") {
    FarmDebugger::LogWarning(address + " is no picture");
    return nullptr;
  }
  try {
    return Engine::Sprite::Create(Engine::Texture::OfPicture(*picture, address), picture->Name());
  } catch (const Error& damaged) {
    FarmDebugger::LogError(damaged.what());
    return nullptr;
  }
}

Engine::MaterialEffect EffectNamed(const std::string& name, const std::string& where) {
  if (name == "None") return Engine::MaterialEffect::None;
  if (name == "Grey") return Engine::MaterialEffect::Grey;
  if (name == "Highlight") return Engine::MaterialEffect::Highlight;
  if (name == "ColorAdjust") return Engine::MaterialEffect::ColorAdjust;
  throw FormatError(fmt::format("{}: \"{}\" is no material effect", where, name));
}

// {"effect": "ColorAdjust", "floats": {"_Hue": 0.25}}
Ref<Engine::Material> MaterialOf(const Ref<Engine::TextAsset>& text, const std::string& address) {
  if (!text) return nullptr;
  try {
    const Json document = ParseJson(text->get_text());
    if (!document.is_object() || !document.value("effect", Json()).is_string()) {
      throw FormatError(address + ": a material names its \"effect\"");
    }
    const Ref<Engine::Material> material =
        New<Engine::Material>(text->Name(), EffectNamed(document["effect"], address));
    const Json floats = document.value("floats", Json::object());
    if (!floats.is_object()) throw FormatError(address + ": \"floats\" is no object");
    for (const auto& [parameter, value] : floats.items()) {
      if (!value.is_number()) throw FormatError(address + ": " + parameter + " is no number");
      material->SetFloat(parameter, value.get<float>());
    }
    return material;
  } catch (const Error& damaged) {
    FarmDebugger::LogError(damaged.what());
    return nullptr;
  }
}

std::string MaterialAddress(const std::string& name) {
  return name.ends_with(kMaterialEnding) ? name : name + kMaterialEnding;
}

Engine::Routine NextFrameThen(Action call) {
  co_await Engine::NextFrame();
  call();
}

}  // namespace

void AssetManager::LoadAssetBundleAsync(const std::string& ABname, const Action& successResponse,
                                        const Action& errorResponse) {
  HOTFIX(LoadAssetBundleAsync, ABname, successResponse, errorResponse);
  AssetBundleManager::One()->LoadAssetBundleAsync(ABType::Module, ABname, successResponse,
                                                  errorResponse);
}

void AssetManager::LoadOtherABAsset(const std::string& ABName, const Action& successResponse,
                                    const Action& errorResponse) {
  HOTFIX(LoadOtherABAsset, ABName, successResponse, errorResponse);
  AssetBundleManager::One()->LoadAssetBundleAsync(
      ABType::Other, ABName,
      [successResponse] {
        if (successResponse) successResponse();
      },
      [errorResponse] {
        if (errorResponse) errorResponse();
      });
}

void AssetManager::LoadHeroAsset(int heroID, const TemplateResponse& successResponse,
                                 const TemplateResponse& errorResponse, const std::string& type) {
  HOTFIX(LoadHeroAsset, heroID, successResponse, errorResponse, type);
  const std::string bundle = type + std::to_string(heroID);
  const Ref<AssetManager> self = RefTo(this);
  AssetBundleManager::One()->LoadAssetBundleAsync(
      ABType::Hero, bundle,
      [self, bundle, successResponse] {
        self->LoadAssetTemplateAsync(bundle + "#" + bundle, successResponse);
      },
      // The caller hears of a failed bundle too, rather than waiting for good.
      [errorResponse] {
        if (errorResponse) errorResponse(nullptr);
      });
}

Ref<Engine::Template> AssetManager::LoadAssetTemplate(const std::string& name) {
  HOTFIX(LoadAssetTemplate, name);
  return LoadAsset<Engine::Template>(name);
}

void AssetManager::LoadAssetTemplateAsync(const std::string& name,
                                          const TemplateResponse& successResponse) {
  HOTFIX(LoadAssetTemplateAsync, name, successResponse);
  LoadAssetAsync<Engine::Template>(name, successResponse);
}

Ref<Engine::Sprite> AssetManager::LoadSprite(const std::string& name) {
  HOTFIX(LoadSprite, name);
  return SpriteOf(LoadAsset<Engine::Asset>(name), name);
}

void AssetManager::LoadSpriteAsync(const std::string& name, const SpriteResponse& successResponse) {
  HOTFIX(LoadSpriteAsync, name, successResponse);
  LoadAssetAsync<Engine::Asset>(name, [name, successResponse](const Ref<Engine::Asset>& picture) {
    if (successResponse) successResponse(SpriteOf(picture, name));
  });
}

Ref<Engine::SpriteAtlas> AssetManager::LoadSpriteAtlas(const std::string& name) {
  HOTFIX(LoadSpriteAtlas, name);
  const Ref<AssetBundleManager> bundles = AssetBundleManager::One();
  const std::vector<std::string> pieces = bundles->GetAssetName(name);
  if (pieces.size() < 2 || !bundles->LoadedAssetBundles_Check(pieces[0])) {
    FarmDebugger::LogWarning("还没有加载 " + pieces[0] + " AB包");
    return nullptr;
  }
  const Ref<Engine::Bundle> bundle = bundles->LoadedAssetBundles_Get(pieces[0]);
  const std::string folder = pieces[1] + "/";
  Ref<Engine::SpriteAtlas> atlas;
  for (const std::string& path : bundle->GetAllAssetNames()) {
    if (!path.starts_with(folder)) continue;
    const Ref<Engine::Asset> asset = bundle->LoadAsset(path);
    if (!asset || asset->Kind() != "picture") continue;
    if (const Ref<Engine::Sprite> sprite = SpriteOf(asset, pieces[0] + "#" + path)) {
      if (!atlas) atlas = New<Engine::SpriteAtlas>(pieces[1]);
      atlas->Add(sprite);
    }
  }
  return atlas;
}

void AssetManager::LoadSpriteAtlasAsync(const std::string& name,
                                        const SpriteAtlasResponse& successResponse) {
  HOTFIX(LoadSpriteAtlasAsync, name, successResponse);
  const std::string bundle = AssetBundleManager::One()->GetAssetName(name)[0];
  if (!AssetBundleManager::One()->LoadedAssetBundles_Check(bundle)) {
    FarmDebugger::LogWarning("还没有加载 " + bundle + " AB包  -- " + name);
    return;
  }
  const Ref<AssetManager> self = RefTo(this);
  StartRoutine(NextFrameThen([self, name, successResponse] {
    const Ref<Engine::SpriteAtlas> atlas = self->LoadSpriteAtlas(name);
    if (successResponse) successResponse(atlas);
  }));
}

Ref<Engine::TextAsset> AssetManager::LoadTextAsset(const std::string& name) {
  HOTFIX(LoadTextAsset, name);
  return LoadAsset<Engine::TextAsset>(name);
}

void AssetManager::LoadTextAssetAsync(const std::string& name,
                                      const TextResponse& successResponse) {
  HOTFIX(LoadTextAssetAsync, name, successResponse);
  LoadAssetAsync<Engine::TextAsset>(name, successResponse);
}

void AssetManager::LoadMaterialAsync(const std::string& name,
                                     const MaterialResponse& successResponse) {
  HOTFIX(LoadMaterialAsync, name, successResponse);
  const std::string address = MaterialAddress(name);
  LoadAssetAsync<Engine::TextAsset>(address,
                                    [address, successResponse](const Ref<Engine::TextAsset>& text) {
                                      if (successResponse)
                                        successResponse(MaterialOf(text, address));
                                    });
}

void AssetManager::LoadAudioClipAsync(const std::string& name,
                                      const AudioClipResponse& successResponse) {
  HOTFIX(LoadAudioClipAsync, name, successResponse);
  LoadAssetAsync<Engine::AudioClip>(name, successResponse);
}
