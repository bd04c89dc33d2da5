/*
 * Loads the sprite once at creation; an object without an image or a path is skipped silently, and
 * a failed load is logged before the sprite is assigned.
 */
#include "game/ui/image_art.h"

#include "base/files.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

void ImageArt::OnCreate() {
  const Ref<Engine::Image> image = Owner()->GetComponent<Engine::Image>();
  if (!image || path.empty()) return;
  try {
    image->sprite = Engine::Sprite::Load(Files::JoinInside(Engine::Resources::Root(), path));
  } catch (const std::exception& failure) {
    Engine::Log::Error("ImageArt " + path + ": " + failure.what());
  }
}
