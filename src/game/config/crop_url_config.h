#pragma once

#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"
#include "engine/render/sprite.h"
#include "reflect/hotfix.h"

/// "CropUrlConfig.json": the addresses of the crop pictures below one root address. Main thread
/// only.
class HOTFIXABLE CropUrlConfig : public RuvuZuve::MonoSingleton<CropUrlConfig> {
 public:
  /// Throws `FormatError` for malformed JSON.
  void Initialize(const Bytes& bytes);
  void Initialize(const std::string& data_s);
  /// The root address followed by the picture's path; the root alone for an unlisted picture.
  std::string GetTextureUrl(const std::string& itemType, const std::string& itemName);
  /// The picture `itemName`, downloaded through the HTTP driver's picture request (10 seconds,
  /// kept in the picture store); `errCallBack` hears of a failure.
  void GetTexture(const std::string& itemName,
                  const Callback<void(const Ref<Engine::Sprite>&)>& callBack,
                  const Action& errCallBack);

  Json data = Json::object();
  std::string rootUrl;
};
