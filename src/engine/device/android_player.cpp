/*
 * Publishes the activity and its application context as registrations on the bridge and reads them
 * back the same way, keeping no state of its own. Finding the context takes two steps: the player
 * class's field gives the activity, and the class named in that activity gives the context.
 */
#include "engine/device/android_player.h"

#include "base/error.h"
#include "engine/device/android_bridge.h"

namespace Engine {
namespace {

constexpr const char* kCurrentActivity = "currentActivity";
constexpr const char* kGetApplicationContext = "getApplicationContext";

std::string ClassOf(const Json& object) {
  if (!object.is_object()) return "";
  const auto found = object.find("class");
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

void AndroidPlayer::Start(const Json& activity, const Json& context) {
  const std::string activityClass = ClassOf(activity);
  // Checked before anything is unregistered, so a refused activity leaves an earlier start in
  // place.
  if (activityClass.empty()) throw ArgumentError("an activity names its class");
  AndroidBridge::Unregister(ClassName);
  // Registered before the field, so that a thread which sees the new activity also finds its
  // context method.
  AndroidBridge::RegisterMethod(activityClass, kGetApplicationContext,
                                [context](const Json&) { return context; });
  AndroidBridge::RegisterField(ClassName, kCurrentActivity, [activity] { return activity; });
}

void AndroidPlayer::Stop() { AndroidBridge::Unregister(ClassName); }

Json AndroidPlayer::CurrentActivity() {
  const Ref<AndroidCallResult> field = AndroidBridge::GetStatic(ClassName, kCurrentActivity);
  return field->Ok ? field->Value : Json();
}

Json AndroidPlayer::ApplicationContext() {
  const Json activity = CurrentActivity();
  const std::string activityClass = ClassOf(activity);
  // Also ends here without an activity, since null names no class.
  if (activityClass.empty()) return Json();
  const Ref<AndroidCallResult> context =
      AndroidBridge::CallStatic(activityClass, kGetApplicationContext, Json::array({activity}));
  return context->Ok ? context->Value : Json();
}

}  // namespace Engine
