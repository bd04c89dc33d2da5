#pragma once

#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"
#include "engine/render/sprite.h"
#include "reflect/hotfix.h"

/// "AssetsUrlConfig.json": the addresses of the item icons by item type and name below one root
/// address. Main thread only.
class HOTFIXABLE AssetsUrlConfig : public RuvuZuve::MonoSingleton<AssetsUrlConfig> {
 public:
  /// Throws `FormatError` for malformed JSON.
  void Initialize(const Bytes& bytes);
  void Initialize(const std::string& data_s);
  /// The root address followed by the listed path, or by "type/name.png" when none is listed.
  std::string GetTextureUrl(const std::string& itemType, const std::string& itemName);
  /// The picture of that type and name, downloaded as `CropUrlConfig::GetTexture` does.
  void GetTexture(const std::string& itemType, const std::string& itemName,
                  const Callback<void(const Ref<Engine::Sprite>&)>& callBack,
                  const Action& errCallBack);

  Json data = Json::object();
  std::string rootUrl;
};
