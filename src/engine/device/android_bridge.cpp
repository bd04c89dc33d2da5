/*
 * Keeps one process-wide table of classes, each with its methods and fields, and answers calls by
 * name from it. A call finds its function under the lock, copies it out and runs it once the lock
 * is released. Failures come back as results rather than exceptions: an unknown name gives a "not
 * available" text, and a `std::exception` from the function gives its message.
 */
#include "engine/device/android_bridge.h"

#include <map>
#include <mutex>

#include "reflect/hotfix.h"

namespace Engine {
namespace {

struct HostClass {
  // Methods and fields are kept apart, so a class may have one of each under the same name.
  std::map<std::string, AndroidBridge::Method> methods;
  std::map<std::string, std::function<Json()>> fields;
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, HostClass> classes;
};

Registry& TheRegistry() {
  // Allocated once and never deleted, so that code still running while the process exits finds the
  // mutex and the map intact.
  static Registry& registry = *new Registry;
  return registry;
}

Ref<AndroidCallResult> NotAvailable(const std::string& what) {
  Ref<AndroidCallResult> result = New<AndroidCallResult>();
  result->Error = what + " is not available on this device";
  return result;
}

template <class Body>
Ref<AndroidCallResult> Run(const Body& body) {
  Ref<AndroidCallResult> result = New<AndroidCallResult>();
  try {
    result->Value = body();
    // Set only after the body has returned; a throw skips this line and leaves `Ok` false.
    result->Ok = true;
  } catch (const std::exception& failure) {
    result->Error = failure.what();
  }
  return result;
}

}  // namespace

Ref<AndroidCallResult> AndroidBridge::CallStatic(const std::string& className,
                                                 const std::string& method, const Json& arguments) {
  // A copy, so that another thread may unregister the class while the body runs, and the body may
  // itself use the bridge: the mutex is not recursive, and holding it during the call would
  // deadlock.
  Method body;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.classes.find(className);
    if (found == registry.classes.end()) return NotAvailable("the class " + className);
    const auto member = found->second.methods.find(method);
    if (member == found->second.methods.end()) {
      return NotAvailable("the method " + className + "." + method);
    }
    body = member->second;
  }
  // The body gets an array whatever the caller passed: null becomes [], 5 becomes [5], and [1, 2]
  // stays as it is.
  const Json list = arguments.is_array()  ? arguments
                    : arguments.is_null() ? Json::array()
                                          : Json::array({arguments});
  return Run([&] { return body(list); });
}

Ref<AndroidCallResult> AndroidBridge::GetStatic(const std::string& className,
                                                const std::string& field) {
  std::function<Json()> read;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.classes.find(className);
    if (found == registry.classes.end()) return NotAvailable("the class " + className);
    const auto member = found->second.fields.find(field);
    if (member == found->second.fields.end()) {
      return NotAvailable("the field " + className + "." + field);
    }
    read = member->second;
  }
  return Run(read);
}

bool AndroidBridge::HasClass(const std::string& className) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  return registry.classes.contains(className);
}

void AndroidBridge::RegisterMethod(const std::string& className, const std::string& method,
                                   Method body) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  // Creates the class with its first member, so `HasClass` is true from here on.
  registry.classes[className].methods[method] = std::move(body);
}

void AndroidBridge::RegisterField(const std::string& className, const std::string& field,
                                  std::function<Json()> read) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.classes[className].fields[field] = std::move(read);
}

void AndroidBridge::Unregister(const std::string& className) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  // A call that has already copied its function out still runs to its end.
  registry.classes.erase(className);
}

}  // namespace Engine
