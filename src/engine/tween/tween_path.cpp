/*
 * Moves an object along its path by tweening a single number, the share covered, from 0 to 1; the
 * setter built in `Make` turns each share into a position through `PointAt`. The tween's closures
 * hold this component and `tween_` holds the tween, a cycle that `OnKill`, `DoKill` and
 * `OnDestroy` break by clearing `tween_`.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/error.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace Engine {
namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

glm::vec3 TweenPath::PointAt(const std::vector<glm::vec3>& points, PathType type, float share) {
  if (points.empty()) return glm::vec3(0.0f);
  if (points.size() == 1) return points.front();
  share = std::clamp(share, 0.0f, 1.0f);
  const size_t segments = points.size() - 1;
  if (type == PathType::CatmullRom) {
    const float at = share * static_cast<float>(segments);
    // The limit keeps share 1 in the last segment: with four points, 0.5 gives 1.5, so segment 1
    // at t = 0.5, while 1 gives 3, so segment 2 at t = 1.
    const size_t i = std::min(static_cast<size_t>(at), segments - 1);
    // The first and last segments have no neighbour on one side, so the end point itself stands
    // in.
    const glm::vec3 p0 = points[i == 0 ? 0 : i - 1];
    const glm::vec3 p3 = points[std::min(i + 2, segments)];
    return CatmullRom(p0, points[i], points[i + 1], p3, at - static_cast<float>(i));
  }
  float total = 0;
  for (size_t i = 0; i < segments; ++i) total += glm::distance(points[i], points[i + 1]);
  // Written as a negation so that a NaN length ends here as well.
  if (!(total > 0.0f)) return points.front();
  float left = share * total;
  for (size_t i = 0; i < segments; ++i) {
    const float length = glm::distance(points[i], points[i + 1]);
    // With lengths 1 and 3, share 0.5 leaves 2 to go: the first segment takes 1, and the point
    // lies a third along the second. The last segment accepts whatever rounding leaves over.
    if (left <= length || i + 1 == segments) {
      return length > 0.0f ? glm::mix(points[i], points[i + 1], std::min(left / length, 1.0f))
                           : points[i + 1];
    }
    left -= length;
  }
  return points.back();
}

void TweenPath::Make() {
  // The tween holds the path until it ends; only a scene object's path is ever let go of.
  if (!Owner()) throw InvalidOperationError("a path tween moves its scene object, and has none");
  const Ref<TweenPath> self = RefTo(this);
  // The getter reports this value, so a new tween does not begin from where the former one
  // stopped.
  share_ = 0;
  Ref<Tweener> tweener = Tweens::Make(
      [self] { return glm::vec4(self->share_, 0, 0, 0); },
      [self](glm::vec4 value) {
        const Ref<Transform> transform = self->GetTransform();
        // The points are taken when the tween starts, from where the object then stands.
        if (self->points_.empty()) {
          const glm::vec3 start = transform->LocalPosition();
          self->points_.push_back(start);
          for (const glm::vec3 point : self->waypoints) {
            self->points_.push_back(self->isRelative ? start + point : point);
          }
        }
        self->share_ = value.x;
        const glm::vec3 before = transform->LocalPosition();
        const glm::vec3 at = PointAt(self->points_, self->pathType, value.x);
        transform->SetLocalPosition(at);
        const glm::vec3 step = at - before;
        // A step this short has no usable direction, so the last rotation stays.
        if (self->pathMode == PathMode::Sidescroller2D && glm::length(glm::vec2(step)) > 1e-6f) {
          transform->SetLocalRotation(
              glm::angleAxis(std::atan2(step.y, step.x), glm::vec3(0, 0, 1)));
        }
      },
      glm::vec4(1, 0, 0, 0), 1, duration);
  tweener->SetDelay(delay);
  tweener->SetLoops(loops, loopType);
  tweener->SetEase(easeType);
  tweener->SetAutoKill(autoKill);
  tweener->SetTarget(self);
  tweener->OnKill(Action([self] { self->tween_ = nullptr; }));
  points_.clear();
  tween_ = tweener;
}

void TweenPath::DoPlay() {
  if (!tween_ || !tween_->IsActive()) Make();
  tween_->Play();
}

void TweenPath::DoPause() {
  if (tween_) tween_->Pause();
}

void TweenPath::DoRestart() {
  // A killed tween ignores `Restart`, so a new one is made.
  if (!tween_ || !tween_->IsActive()) return DoPlay();
  tween_->Restart();
}

void TweenPath::DoKill() {
  if (tween_) tween_->Kill();
  tween_ = nullptr;
}

// A tween killed quietly runs no `OnKill` and may still be held here, hence the test.
Ref<Tween> TweenPath::GetTween() const { return tween_ && tween_->IsActive() ? tween_ : nullptr; }

void TweenPath::OnFirstFrame() {
  if (autoPlay) DoPlay();
}

void TweenPath::OnDestroy() { tween_ = nullptr; }

}  // namespace Engine
