/*
 * Reports a 2D contact once, when two boxes start to overlap. Colliders register themselves on
 * creation; Step turns the enabled ones into world-space bounds, compares them pairwise and
 * matches the overlaps against those remembered from the step before. Only after all pairs are
 * settled are the handlers on both objects told.
 */
#include "engine/input/box_collider_2d.h"

#include <algorithm>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

struct Box {
  Ref<BoxCollider2D> collider;
  glm::vec2 low;
  glm::vec2 high;
};

// The pointers serve as identities and are not dereferenced. A pair has one order, as colliders
// are appended and erasing keeps their order, so (a, b) does not return as (b, a).
struct Pair {
  const void* a;
  const void* b;
  bool seen;
};

struct State {
  std::vector<Ref<BoxCollider2D>> colliders;
  std::vector<Box> boxes;
  std::vector<Pair> touching;
  std::vector<std::pair<Ref<BoxCollider2D>, Ref<BoxCollider2D>>> begun;
};

State& TheState() {
  static State& state = *new State;
  return state;
}

void Tell(const Ref<BoxCollider2D>& to, const Ref<BoxCollider2D>& other) {
  if (!to || !other) return;
  const Ref<SceneObject> owner = to->Owner();
  const Ref<SceneObject> otherOwner = other->Owner();
  for (const Ref<Component>& component : owner->Components()) {
    auto* handler = dynamic_cast<ContactHandler2D*>(component.Get());
    if (!handler || !component->IsActiveAndEnabled()) continue;
    try {
      handler->OnContactBegin2D(otherOwner);
    } catch (const std::exception& failure) {
      Log::Failure(component->TypeName() + ".OnContactBegin2D", failure);
    }
    // A handler may have destroyed either object, which empties its reference.
    if (!owner || !otherOwner) return;
  }
}

}  // namespace

void BoxCollider2D::OnCreate() { TheState().colliders.push_back(RefTo(this)); }

void BoxCollider2D::Reset() {
  State& state = TheState();
  state.colliders.clear();
  state.touching.clear();
}

void BoxCollider2D::Step() {
  State& state = TheState();
  std::erase_if(state.colliders, [](const Ref<BoxCollider2D>& collider) { return !collider; });
  state.boxes.clear();
  for (const Ref<BoxCollider2D>& collider : state.colliders) {
    if (!collider->IsActiveAndEnabled()) continue;
    const glm::mat4 world = collider->GetTransform()->WorldMatrix();
    glm::vec2 low(INFINITY), high(-INFINITY);
    const glm::vec2 half = collider->size * 0.5f;
    // All four corners are needed because of rotation: a 1 by 1 box turned 45 degrees spans about
    // 1.41 each way.
    for (const glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y),
                                   glm::vec2(-half.x, half.y), glm::vec2(half.x, half.y)}) {
      // Depth is dropped, so boxes at different z can touch.
      const glm::vec2 p(world * glm::vec4(collider->offset + corner, 0.0f, 1.0f));
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    state.boxes.push_back({collider, low, high});
  }
  for (Pair& pair : state.touching) pair.seen = false;
  state.begun.clear();
  for (size_t i = 0; i < state.boxes.size(); ++i) {
    for (size_t j = i + 1; j < state.boxes.size(); ++j) {
      const Box& a = state.boxes[i];
      const Box& b = state.boxes[j];
      if (a.collider->Owner() == b.collider->Owner()) continue;
      // Strict comparison: boxes spanning 0 to 1 and 1 to 2 share an edge but do not overlap.
      const bool overlap =
          a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
      if (!overlap) continue;
      const auto known = std::find_if(
          state.touching.begin(), state.touching.end(),
          [&](const Pair& p) { return p.a == a.collider.Get() && p.b == b.collider.Get(); });
      if (known != state.touching.end()) {
        known->seen = true;
      } else {
        state.touching.push_back({a.collider.Get(), b.collider.Get(), true});
        state.begun.emplace_back(a.collider, b.collider);
      }
    }
  }
  // Pairs that parted, lost a collider or had one disabled are forgotten, so a later overlap
  // counts as new.
  std::erase_if(state.touching, [](const Pair& pair) { return !pair.seen; });
  state.boxes.clear();
  // Handlers may destroy or move anything; what they reach was gathered before.
  const auto begun = std::move(state.begun);
  state.begun.clear();
  for (const auto& [a, b] : begun) {
    Tell(a, b);
    Tell(b, a);
  }
}

}  // namespace Engine
