/*
 * Each walk starts from Layout, which collects the outermost canvases into one shared list, fits
 * them and syncs their rectangles. Draw and Raycast then go over that same list, so Layout has to
 * run first in both. Paint and Hit descend the trees in the same order, passing world matrix and
 * mask state down by value so that siblings do not affect each other. Raycast reverses its results
 * at the end to put the topmost first.
 */
#include "engine/ui/ui_scene.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/world.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_utility.h"

namespace Engine {
namespace {

struct Walks {
  std::vector<Ref<Canvas>> canvases;
};

// Allocated once and never deleted, so no destructor releases the canvases during program exit;
// Forget empties the list instead.
Walks& TheWalks() {
  static Walks& walks = *new Walks;
  return walks;
}

void FindCanvases(const SceneObject& object, std::vector<Ref<Canvas>>& out) {
  if (!object.IsActiveSelf()) return;
  if (Ref<Canvas> canvas = object.GetComponent<Canvas>(); canvas && canvas->IsEnabled()) {
    out.push_back(canvas);
    // Canvases nested in this one are reached as part of its tree, so listing them too would draw
    // them twice. A disabled canvas does not stop the search, and its children are still looked
    // through.
    return;
  }
  for (int i = 0; i < object.ChildCount(); ++i) FindCanvases(*object.Child(i), out);
}

// Every active canvas outside other canvases, in rising sorting order.
std::vector<Ref<Canvas>>& Canvases() {
  std::vector<Ref<Canvas>>& canvases = TheWalks().canvases;
  canvases.clear();
  const std::vector<Ref<SceneObject>>& roots = World::Get().roots.Items();
  for (size_t i = 0; i < roots.size(); ++i) FindCanvases(*roots[i], canvases);
  // An insertion sort keeps scene order among equals and needs no buffer.
  for (size_t i = 1; i < canvases.size(); ++i) {
    // The strict comparison leaves equals in place: orders 2, 1, 1 become 1, 1, 2 with the two 1s
    // still in scene order.
    for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j) {
      std::swap(canvases[j - 1], canvases[j]);
    }
  }
  return canvases;
}

glm::mat4 ParentWorld(const SceneObject& object) {
  const Ref<SceneObject> parent = object.Parent();
  return parent ? parent->GetTransform()->WorldMatrix() : glm::mat4(1.0f);
}

const Camera* CameraOf(const Canvas& canvas) {
  const Camera* camera = canvas.worldCamera.Get();
  return camera && canvas.worldCamera->IsActiveAndEnabled() ? camera : nullptr;
}

// The plane of `world` to screen pixels.
glm::mat3 PlaneToScreen(const glm::mat3& camera, const glm::mat4& world) {
  // The columns are the plane's x axis, y axis and origin. World z is dropped because the view
  // runs along z, so depth does not change where a point lands on screen.
  glm::mat3 plane(1.0f);
  plane[0] = glm::vec3(world[0].x, world[0].y, 0.0f);
  plane[1] = glm::vec3(world[1].x, world[1].y, 0.0f);
  plane[2] = glm::vec3(world[3].x, world[3].y, 1.0f);
  return camera * plane;
}

PixelRect ScreenBounds(const glm::mat3& toScreen, glm::vec4 rect) {
  // A rotated rectangle yields the upright box around its four corners, so a turned mask clips
  // more loosely than its own outline.
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const glm::vec2 corner :
       {glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.z, rect.y),
        glm::vec2(rect.x, rect.y + rect.w), glm::vec2(rect.x + rect.z, rect.y + rect.w)}) {
    const glm::vec3 p = toScreen * glm::vec3(corner, 1.0f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // std::min and std::max pass over a NaN here, so corners that are all NaN leave the starting
  // infinities, and their sum is not finite.
  if (!std::isfinite(minX + maxX + minY + maxY)) return {};
  // Limits the value before the cast, since converting a float beyond int's range is undefined.
  const auto clamp = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  return {clamp(std::round(minX)), clamp(std::round(minY)), clamp(std::round(maxX)),
          clamp(std::round(maxY))};
}

PixelRect Intersect(PixelRect a, PixelRect b) {
  // Areas that do not meet give reversed edges: 0..10 with 20..30 becomes 20..10. Paint asks
  // clip.Empty() before it draws.
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Goes through inactive objects as well, unlike Paint and Hit.
void Sync(const SceneObject& object) {
  if (auto* rect = dynamic_cast<UiRect*>(object.GetTransform().Get())) rect->Sync();
  for (int i = 0; i < object.ChildCount(); ++i) Sync(*object.Child(i));
}

void Paint(const SceneObject& object, const glm::mat4& parentWorld, const glm::mat3& camera,
           float alpha, PixelRect clip, DrawTarget& canvas) {
  if (!object.IsActiveSelf()) return;
  const Ref<Transform> transform = object.GetTransform();
  auto* rect = dynamic_cast<UiRect*>(transform.Get());
  // Must come before LocalMatrix is read, because Sync may move the local position.
  if (rect) rect->Sync();
  const glm::mat4 world = parentWorld * transform->LocalMatrix();
  if (const Ref<FadeGroup> group = object.GetComponent<FadeGroup>(); group && group->IsEnabled()) {
    // Nested groups multiply: 0.5 inside 0.5 paints at 0.25. As factors stay within 0 and 1,
    // nothing below a zero can become visible again, and the whole subtree can be skipped.
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  }
  if (alpha <= 0.0f) return;
  if (rect) {
    const glm::mat3 toScreen = PlaneToScreen(camera, world);
    const glm::vec4 area = rect->get_rect();
    const Ref<Mask> mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->IsEnabled();
    const Ref<Graphic> graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->IsEnabled() && (!masking || mask->showMaskGraphic) && !clip.Empty()) {
      graphic->Paint(canvas, toScreen, area, alpha, clip);
    }
    // Narrowed after the element's own graphic is painted, so a mask cuts its descendants and not
    // itself.
    if (masking) clip = Intersect(clip, ScreenBounds(toScreen, area));
  }
  for (int i = 0; i < object.ChildCount(); ++i) {
    Paint(*object.Child(i), world, camera, alpha, clip, canvas);
  }
}

struct RayWalk {
  glm::vec2 point;
  glm::mat3 camera;
  int sortingOrder;
  int depth;
  std::vector<Ref<RaycastResult>>* results;
};

// Appends hits in painting order. A fade group that does not block raycasts removes its whole
// subtree, while its alpha plays no part here.
void Hit(const SceneObject& object, const glm::mat4& parentWorld, bool unmasked, RayWalk& walk) {
  if (!object.IsActiveSelf()) return;
  if (const Ref<FadeGroup> group = object.GetComponent<FadeGroup>();
      group && group->IsEnabled() && !group->blocksRaycasts) {
    return;
  }
  const Ref<Transform> transform = object.GetTransform();
  auto* rect = dynamic_cast<UiRect*>(transform.Get());
  const glm::mat4 world = parentWorld * transform->LocalMatrix();
  if (rect) {
    bool inside = false;
    glm::vec3 onPlane;
    if (UiRectUtility::ScreenToPlane(world, walk.camera, walk.point, onPlane)) {
      const glm::vec2 local(glm::inverse(world) * glm::vec4(onPlane, 1.0f));
      const glm::vec4 area = rect->get_rect();
      inside = local.x >= area.x && local.x <= area.x + area.z && local.y >= area.y &&
               local.y <= area.y + area.w;
    }
    const Ref<Graphic> graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->IsEnabled()) {
      // Counts enabled graphics whether or not they are hit. The walk is shared by reference, so
      // depth keeps rising from one canvas to the next and a later painted graphic has the larger
      // value.
      ++walk.depth;
      if (graphic->raycastTarget && inside && unmasked) {
        Ref<RaycastResult> result = New<RaycastResult>();
        result->gameObject = RefTo(const_cast<SceneObject*>(&object));
        result->sortingOrder = walk.sortingOrder;
        result->depth = walk.depth;
        result->screenPosition = walk.point;
        walk.results->push_back(std::move(result));
      }
    }
    if (const Ref<Mask> mask = object.GetComponent<Mask>(); mask && mask->IsEnabled()) {
      // Tests the mask's true rectangle rather than its screen bounds, and after the element's own
      // graphic, so only descendants are affected.
      unmasked = unmasked && inside;
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) Hit(*object.Child(i), world, unmasked, walk);
}

}  // namespace

void UiScene::Layout() {
  const int width = Screen::Width();
  const int height = Screen::Height();
  for (const Ref<Canvas>& canvas : Canvases()) {
    // Fitting comes first, so that Sync measures the anchors against the canvas's new size.
    canvas->Fit(width, height);
    Sync(*canvas->Owner());
  }
}

void UiScene::Draw(DrawTarget& canvas) {
  canvas.Resize(Screen::Width(), Screen::Height());
  const Ref<Camera> main = Camera::Main();
  glm::vec4 background(0.0f, 0.0f, 0.0f, 1.0f);
  // Other clear flags, or no main camera, leave the background opaque black.
  if (main && (main->clearFlags == CameraClearFlags::SolidColor ||
               main->clearFlags == CameraClearFlags::Skybox)) {
    background = glm::vec4(glm::vec3(main->backgroundColor), 1.0f);
  }
  canvas.Clear(background);
  Layout();
  for (const Ref<Canvas>& root : TheWalks().canvases) {
    if (!root) continue;
    const SceneObject& object = *root->Owner();
    // A canvas may sit below plain objects, so the walk starts from its parent's world matrix.
    Paint(object, ParentWorld(object), Camera::WorldToScreen(CameraOf(*root)), 1.0f,
          canvas.Bounds(), canvas);
  }
}

void UiScene::Forget() { TheWalks().canvases.clear(); }

void UiScene::Raycast(glm::vec2 screenPoint, std::vector<Ref<RaycastResult>>& results) {
  results.clear();
  Layout();
  RayWalk walk{screenPoint, glm::mat3(1.0f), 0, 0, &results};
  for (const Ref<Canvas>& root : TheWalks().canvases) {
    if (!root) continue;
    const SceneObject& object = *root->Owner();
    walk.camera = Camera::WorldToScreen(CameraOf(*root));
    walk.sortingOrder = root->sortingOrder;
    Hit(object, ParentWorld(object), true, walk);
  }
  // The walk met the lowest elements first.
  std::reverse(results.begin(), results.end());
}

}  // namespace Engine
