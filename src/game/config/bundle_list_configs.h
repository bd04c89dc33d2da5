#pragma once

#include <string>

#include "base/bytes.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"

/// The three bundle lists of the browser and desktop builds, one file format:
/// {"RootUrl": text, "ABList": [{"ABName", "ABHashName"}, ...]}. The first row of a name counts;
/// a list without "ABList" fails every lookup. Main thread only.
class AssetBundlesConfig : public RuvuZuve::MonoSingleton<AssetBundlesConfig> {
 public:
  void Initialize(const Bytes& bytes);
  /// "" for a bundle that is not listed.
  std::string GetABHashName(const std::string& ABName);
  /// The root address followed by the bundle's file name.
  std::string GetABUrl(const std::string& ABName);

  std::string data_s;
  Json data;
  std::string rootUrl;
};

class HeroAssetsConfig : public RuvuZuve::MonoSingleton<HeroAssetsConfig> {
 public:
  void Initialize(const Bytes& bytes);
  std::string GetABHashName(const std::string& ABName);
  std::string GetABUrl(const std::string& ABName);

  std::string data_s;
  Json data;
  std::string rootUrl;
};

class AssetBundlesOtherConfig : public RuvuZuve::MonoSingleton<AssetBundlesOtherConfig> {
 public:
  void Initialize(const Bytes& bytes);
  std::string GetABHashName(const std::string& ABName);
  std::string GetABUrl(const std::string& ABName);

  std::string data_s;
  Json data;
  std::string rootUrl;
};
