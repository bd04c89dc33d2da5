#pragma once

#include <functional>
#include <string>

#include "base/json.h"
#include "reflect/annotations.h"
#include "reflect/object.h"

/// The bridge to the host platform's classes, which on a phone are the Android classes of the
/// package (the crash agent, the update service's installer, the main activity). Each class is
/// known by its full name and offers static methods and fields by name, with arguments and
/// results as JSON values. What stands in for a class registers it here; a class or member that
/// nobody registered answers "not available", never a made-up success. Any thread.
namespace Engine {

/// The outcome of one call through the bridge.
class AndroidCallResult : public Object {
 public:
  /// True when the member was found and ran without failing.
  bool Ok = false;
  /// What it gave; null for nothing.
  Json Value;
  /// Why it did not run or failed; empty when `Ok`.
  std::string Error;
};

class AndroidBridge {
 public:
  /// A static method: takes the arguments as a JSON array, gives its result. A failure it throws
  /// becomes the call's error.
  using Method = std::function<Json(const Json& arguments)>;

  /// Calls the static method `method` of the class `className`.
  static Ref<AndroidCallResult> CallStatic(const std::string& className, const std::string& method,
                                           const Json& arguments);
  /// Reads the static field `field` of the class.
  static Ref<AndroidCallResult> GetStatic(const std::string& className, const std::string& field);
  /// True when something is registered under the class's name.
  static bool HasClass(const std::string& className);

  /// Registers a static method (replacing one of that name), or a getter of a static field.
  HOST_ONLY static void RegisterMethod(const std::string& className, const std::string& method,
                                       Method body);
  HOST_ONLY static void RegisterField(const std::string& className, const std::string& field,
                                      std::function<Json()> read);
  /// Forgets everything registered for the class.
  HOST_ONLY static void Unregister(const std::string& className);
};

}  // namespace Engine
