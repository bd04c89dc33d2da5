/*
 * Reads animation clips from JSON and poses a subtree of scene objects from them. `Parse` checks
 * the whole document and throws `FormatError` at the first thing out of place, so that sampling
 * can rely on known properties and on key lists that are filled and in order. `Sample` then
 * evaluates each curve at one time and writes the value to the object its path names. Events are
 * only stored here, sorted by time; `Sample` does not call them.
 */
#include "engine/animation/animation_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "base/json.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// Bounds far above any hand-made clip, so that a damaged file cannot ask for huge tables.
constexpr float kMaxLength = 3600;
constexpr float kMaxFrameRate = 1000;
constexpr size_t kMaxCurves = 1000;
constexpr size_t kMaxKeys = 100000;
constexpr size_t kMaxEvents = 10000;

const char* const kProperties[] = {"position.x", "position.y", "position.z", "scale.x",
                                   "scale.y",    "scale.z",    "rotation.x", "rotation.y",
                                   "rotation.z", "active"};

// Tests for a finite value after narrowing to float, so a number too large for a float is refused
// too.
float Number(const Json& value, const std::string& what) {
  if (!value.is_number()) throw FormatError(what + " is not a number");
  const float number = value.get<float>();
  if (!std::isfinite(number)) throw FormatError(what + " is not finite");
  return number;
}

// Holds the first value before the first key and the last value after the last one, and runs
// straight between neighbours: keys [0, 0] and [0.25, 8] give 4 at 0.125. A stepped curve keeps
// the earlier key's value until the next key. `keys` must not be empty and must be in order of
// time.
float ValueAt(const std::vector<std::pair<float, float>>& keys, float time, bool stepped) {
  if (time <= keys.front().first) return keys.front().second;
  if (time >= keys.back().first) return keys.back().second;
  // The two returns above leave only times strictly between the first and last key, so `next` is
  // neither the beginning nor the end and `next - 1` exists. Where keys share a time, the last of
  // them becomes `previous`, which makes a jump.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const auto& key) { return t < key.first; });
  const auto previous = next - 1;
  if (stepped || next->first <= previous->first) return previous->second;
  const float share = (time - previous->first) / (next->first - previous->first);
  return previous->second + (next->second - previous->second) * share;
}

}  // namespace

// Takes its values unchecked; `Parse` tests ranges, properties and key order before it builds a
// clip.
AnimationClip::AnimationClip(std::string name, Bytes bytes, float length, float frameRate,
                             bool loop, std::vector<Curve> curves)
    : Asset(std::move(name), "clip", std::move(bytes)),
      length_(length),
      frameRate_(frameRate),
      loop_(loop),
      curves_(std::move(curves)) {}

AnimationClip::~AnimationClip() = default;

Ref<AnimationClip> AnimationClip::Parse(const std::string& name, Bytes bytes) {
  const Json document = ParseJson(AsText(bytes));
  if (!document.is_object()) throw FormatError("a clip is a JSON object");
  // The length has no default: a missing one arrives as null, which `Number` refuses. The frame
  // rate falls back to 60 and looping to true.
  const float length = Number(document.value("length", Json()), "length");
  const float frameRate = Number(document.value("frameRate", Json(60)), "frameRate");
  // The length must be above 0 because the animator divides by it to count laps.
  if (!(length > 0 && length <= kMaxLength)) throw FormatError("the length is out of range");
  if (!(frameRate > 0 && frameRate <= kMaxFrameRate)) {
    throw FormatError("the frame rate is out of range");
  }
  const Json loop = document.value("loop", Json(true));
  if (!loop.is_boolean()) throw FormatError("loop is not true or false");
  std::vector<Curve> curves;
  const Json curveList = document.value("curves", Json::array());
  if (!curveList.is_array() || curveList.size() > kMaxCurves) {
    throw FormatError("curves is not a list of a sensible size");
  }
  for (const Json& item : curveList) {
    Curve curve;
    if (!item.is_object()) throw FormatError("a curve is not an object");
    curve.path = item.value("path", "");
    curve.property = item.value("property", "");
    // `Sample` treats whatever is not active, position or scale as a rotation and takes the axis
    // from the last letter, so an unknown name must not get past this point.
    if (std::find(std::begin(kProperties), std::end(kProperties), curve.property) ==
        std::end(kProperties)) {
      throw FormatError(fmt::format("unknown property \"{}\"", curve.property));
    }
    const Json keys = item.value("keys", Json());
    // An empty list is refused because `ValueAt` reads the first and last key without asking.
    if (!keys.is_array() || keys.empty() || keys.size() > kMaxKeys) {
      throw FormatError("the keys of " + curve.property + " are not a list of a sensible size");
    }
    for (const Json& key : keys) {
      if (!key.is_array() || key.size() != 2) throw FormatError("a key is not [time, value]");
      const float time = Number(key[0], "a key's time");
      // Equal times are allowed, and make the value jump at that moment; only a step back in time
      // is an error.
      if (!curve.keys.empty() && time < curve.keys.back().first) {
        throw FormatError("the keys of " + curve.property + " are not in order of time");
      }
      curve.keys.emplace_back(time, Number(key[1], "a key's value"));
    }
    curves.push_back(std::move(curve));
  }
  // The clip is built before its events are read, so that they go in through `AddEvent`, which
  // sorts them whatever their order in the file.
  Ref<AnimationClip> clip =
      New<AnimationClip>(name, std::move(bytes), length, frameRate, loop.get<bool>(), curves);
  const Json events = document.value("events", Json::array());
  if (!events.is_array() || events.size() > kMaxEvents) {
    throw FormatError("events is not a list of a sensible size");
  }
  for (const Json& item : events) {
    if (!item.is_object() || !item.contains("function") || !item["function"].is_string()) {
      throw FormatError("an event names no function");
    }
    Ref<AnimationEvent> event = New<AnimationEvent>();
    event->time = Number(item.value("time", Json(0)), "an event's time");
    event->functionName = item["function"].get<std::string>();
    event->intParameter = static_cast<int>(Number(item.value("int", Json(0)), "int"));
    event->floatParameter = Number(item.value("float", Json(0)), "float");
    const Json text = item.value("string", Json(""));
    if (!text.is_string()) throw FormatError("an event's string is not a text");
    event->stringParameter = text.get<std::string>();
    clip->AddEvent(event);
  }
  return clip;
}

void AnimationClip::AddEvent(Ref<AnimationEvent> event) {
  if (!event) throw ArgumentError("no event to add");
  // Kept in order of time, so that animators call them in that order.
  const auto place = std::upper_bound(
      events_.begin(), events_.end(), event->time,
      [](float time, const Ref<AnimationEvent>& other) { return time < other->time; });
  // `upper_bound` finds the place behind events of the same time, so those keep the order in which
  // they were added.
  events_.insert(place, std::move(event));
}

// Applies the curves in list order, so a later curve on the same property of an object wins. An
// empty path means `root` itself.
void AnimationClip::Sample(SceneObject& root, float time) const {
  for (const Curve& curve : curves_) {
    Ref<SceneObject> object = curve.path.empty() ? RefTo(&root) : root.FindChild(curve.path);
    // A path that leads to no object is passed over, and the remaining curves still apply.
    if (!object) continue;
    const bool stepped = curve.property == "active";
    const float value = ValueAt(curve.keys, time, stepped);
    if (stepped) {
      // `SetActive` is called only on a real change, not again on each sampled frame.
      if (object->IsActiveSelf() != (value != 0)) object->SetActive(value != 0);
      continue;
    }
    const Ref<Transform> transform = object->GetTransform();
    // The property's last letter gives the index: "position.y" leads to 'y' - 'x', which is 1.
    const int axis = curve.property.back() - 'x';
    if (curve.property.starts_with("position")) {
      // The whole vector is read back so that the two axes this curve does not drive keep their
      // values.
      glm::vec3 position = transform->LocalPosition();
      position[axis] = value;
      transform->SetLocalPosition(position);
    } else if (curve.property.starts_with("scale")) {
      glm::vec3 scale = transform->LocalScale();
      scale[axis] = value;
      transform->SetLocalScale(scale);
    } else {
      // Curves hold degrees while glm works in radians, hence the conversion both ways. The other
      // two angles come from the current rotation, including what earlier curves have just set.
      glm::vec3 angles = glm::degrees(glm::eulerAngles(transform->LocalRotation()));
      angles[axis] = value;
      transform->SetLocalRotation(glm::quat(glm::radians(angles)));
    }
  }
}

}  // namespace Engine
