#include "core/lua/export_lists.h"

#include <gmock/gmock.h>

#include <glm/vec2.hpp>

#include "core/lua/convert.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/transform.h"
#include "reflect/registry.h"

TEST(ExportLists, EveryNamedTypeIsReachable) {
  std::vector<std::string> missing;
  for (const std::vector<std::string>& names :
       {EmblaCustomExport::LuaCallCSharp(), CoroutineConfig::LuaCallCSharp()}) {
    for (const std::string& name : names) {
      if (!Reflect::Find(name)) missing.push_back(name);
    }
  }
  EXPECT_THAT(missing, testing::IsEmpty());
}

// The callback types of the lists convert from Lua functions; the build stops if one does not.
static_assert(Embla::Convertible<Callback<void(bool)>> &&
              Embla::Convertible<Callback<void(float)>> &&
              Embla::Convertible<Callback<void(int)>> && Embla::Convertible<Callback<void()>>);
static_assert(Embla::Convertible<Callback<void(Ref<Engine::Transform>, int)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::Sprite>, int)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::Transform>)>>);
static_assert(Embla::Convertible<Callback<glm::vec2()>> && Embla::Convertible<Callback<float()>> &&
              Embla::Convertible<Callback<void(glm::vec2)>>);
static_assert(Embla::Convertible<Callback<void(Ref<Engine::Animator>)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::AnimatorStateInfo>)>> &&
              Embla::Convertible<Callback<void(Ref<Engine::SpriteAtlas>)>>);
