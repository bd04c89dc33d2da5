#include "core/assets/net_work_texture_manager.h"

void NetWorkTextureManager::WriteSprite(const std::string& url, const Bytes& bytes) {
  netWorkTexture[url] = bytes;
}

bool NetWorkTextureManager::CheckSprite(const std::string& url) {
  return netWorkTexture.contains(url);
}

Bytes NetWorkTextureManager::ReadSprite(const std::string& url) {
  const auto found = netWorkTexture.find(url);
  return found == netWorkTexture.end() ? Bytes() : found->second;
}
