#pragma once

#include <map>
#include <string>

#include "base/bytes.h"
#include "core/services/mono_singleton.h"

/// The pictures of the browser build, kept in memory by URL for the whole run; nothing evicts them.
/// Main thread only.
class NetWorkTextureManager : public RuvuZuve::MonoSingleton<NetWorkTextureManager> {
 public:
  void WriteSprite(const std::string& url, const Bytes& bytes);
  bool CheckSprite(const std::string& url);
  /// Empty for a URL that was never written.
  Bytes ReadSprite(const std::string& url);

  std::map<std::string, Bytes> netWorkTexture;
};
