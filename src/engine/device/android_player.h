#pragma once

#include <string>

#include "base/json.h"
#include "reflect/annotations.h"

/// The engine's Android player class on the platform bridge, as far as the client uses it: its
/// static field "currentActivity", the activity the game runs in, and that activity's application
/// context. An activity is an object that names its "class"; its method "getApplicationContext"
/// is registered on that class and called with the activity as its one argument. A context is an
/// object of the package's facts ("packageName", "versionCode", "packageCodePath", "obbDir") that
/// platform classes read. Until `Start` there is no activity, as on a device before the game's
/// activity exists. Any thread.
namespace Engine {

class HOST_ONLY AndroidPlayer {
 public:
  inline static const std::string ClassName = "com.corvane.engine.AndroidPlayer";

  /// Makes `activity` the current activity, whose application context is `context`; replaces an
  /// earlier start.
  static void Start(const Json& activity, const Json& context);
  /// Takes the player off the bridge: no current activity from then on.
  static void Stop();

  /// The current activity; null when there is none.
  static Json CurrentActivity();
  /// The application context of the current activity; null when there is no activity or it gives
  /// no context.
  static Json ApplicationContext();
};

}  // namespace Engine
