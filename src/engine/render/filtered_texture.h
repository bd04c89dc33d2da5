#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"

/// The copy of a texture as a material shows it, made once and kept while it is among the most
/// recently used. Main thread.
namespace Engine {

/// `texture` itself for no material or one without an effect.
HOST_ONLY const Texture& FilteredTexture(const Ref<Texture>& texture, const Material* material);

/// How many filtered copies were made so far; the cache's tests read it.
HOST_ONLY int FilteredTexturesMade();

}  // namespace Engine
