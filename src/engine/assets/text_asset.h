#pragma once

#include "engine/assets/asset.h"

/// A text file of a bundle or of the built-in resources: scripts (".lua.txt"), ".txt", ".json"
/// and ".xml" files. Its text is its bytes, unchanged.
namespace Engine {

class TextAsset : public Asset {
 public:
  using Asset::Asset;

  std::string get_text() const { return Text(); }
  Bytes get_bytes() const { return Data(); }
};

}  // namespace Engine
