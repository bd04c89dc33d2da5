#pragma once

#include <string>

#include "base/callback.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/services/mono_singleton.h"
#include "engine/assets/template.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "reflect/hotfix.h"

/// The typed asset facade that the Lua game and the shell call: bundle loads of the three kinds,
/// typed loads by address ("bundle#asset") from loaded bundles, and the pictures of crops, items
/// and portrait frames by id. Everything forwards to `AssetBundleManager` or to the picture URL
/// tables; "async" operations return at once and answer through their callback. A sprite is made
/// from a picture of the bundle, an atlas from the pictures in one folder of it ("ui#icons" holds
/// every picture below icons/), and a material from a ".material.json" text naming its effect
/// and parameters. The picture operations are defined where the client is put together, beside the
/// URL tables they read. Main thread only.
class HOTFIXABLE AssetManager : public RuvuZuve::MonoSingleton<AssetManager> {
 public:
  using TemplateResponse = Callback<void(Ref<Engine::Template>)>;
  using SpriteResponse = Callback<void(Ref<Engine::Sprite>)>;
  using SpriteAtlasResponse = Callback<void(Ref<Engine::SpriteAtlas>)>;
  using TextResponse = Callback<void(Ref<Engine::TextAsset>)>;
  using MaterialResponse = Callback<void(Ref<Engine::Material>)>;
  using AudioClipResponse = Callback<void(Ref<Engine::AudioClip>)>;
  using PictureResponse = Callback<void(const Ref<Engine::Sprite>&)>;

  /// A `Module` bundle with the bundles that the manifest lists for it.
  void LoadAssetBundleAsync(const std::string& ABname, const Action& successResponse,
                            const Action& errorResponse);
  /// An `Other` bundle; concurrent requests for it share one load.
  void LoadOtherABAsset(const std::string& ABName, const Action& successResponse,
                        const Action& errorResponse);
  /// The `Hero` bundle `type` + `heroID` and then its template of the same name. A failed bundle
  /// is answered through `errorResponse` with nothing.
  void LoadHeroAsset(int heroID, const TemplateResponse& successResponse,
                     const TemplateResponse& errorResponse, const std::string& type);

  template <class T>
  GENERIC_HOOK(Engine::Asset)
  Ref<T> LoadAsset(const std::string& name);
  template <class T>
  GENERIC_HOOK(Engine::Asset)
  void LoadAssetAsync(const std::string& name, const Callback<void(Ref<T>)>& successResponse);

  Ref<Engine::Template> LoadAssetTemplate(const std::string& name);
  void LoadAssetTemplateAsync(const std::string& name, const TemplateResponse& successResponse);
  Ref<Engine::Sprite> LoadSprite(const std::string& name);
  void LoadSpriteAsync(const std::string& name, const SpriteResponse& successResponse);
  Ref<Engine::SpriteAtlas> LoadSpriteAtlas(const std::string& name);
  void LoadSpriteAtlasAsync(const std::string& name, const SpriteAtlasResponse& successResponse);
  Ref<Engine::TextAsset> LoadTextAsset(const std::string& name);
  void LoadTextAssetAsync(const std::string& name, const TextResponse& successResponse);
  void LoadMaterialAsync(const std::string& name, const MaterialResponse& successResponse);
  void LoadAudioClipAsync(const std::string& name, const AudioClipResponse& successResponse);

  // Pictures by id, downloaded through the picture URL tables (10 seconds, stored on the device).
  /// "Crop_" + id + "_" + step from the crop table.
  void GetCropTexture(int cropID, const std::string& step, const PictureResponse& callBack,
                      const Action& errorCallBack);
  /// "magic_crop_" + id + "_" + step of the group "MagicCrop".
  void GetMagicCropTexture(int cropID, const std::string& step, const PictureResponse& callBack,
                           const Action& errorCallBack);
  /// A seed's crop picture, the one coupon picture "Item_39_1", or "Item_" + type + "_" + id.
  void GetItemTexture(int type, int id, const PictureResponse& callBack,
                      const Action& errorCallBack);
  /// The portrait frame "frame_" + id of the group "head"; `type` is not used.
  void GetHeadTexture(int type, int id, const PictureResponse& callBack,
                      const Action& errorCallBack);
};

template <class T>
Ref<T> AssetManager::LoadAsset(const std::string& name) {
  // The hook by hand: a script's asset is given as a T, or nothing.
  if (::Reflect::kSlot<&AssetManager::LoadAsset<Engine::Asset>>.IsSet()) [[unlikely]] {
    if (auto result = ::Reflect::RunHotfix<&AssetManager::LoadAsset<Engine::Asset>>(this, name)) {
      return result.Take().template As<T>();
    }
  }
  return AssetBundleManager::One()->LoadAsset<T>(name);
}

template <class T>
void AssetManager::LoadAssetAsync(const std::string& name,
                                  const Callback<void(Ref<T>)>& successResponse) {
  const AssetBundleManager::AssetResponse asAsset = [successResponse](Ref<Engine::Asset> asset) {
    if (successResponse) successResponse(asset.template As<T>());
  };
  HOTFIX_GENERIC(AssetManager, LoadAssetAsync<Engine::Asset>, name, asAsset);
  AssetBundleManager::One()->LoadAssetAsync<T>(name, successResponse);
}
