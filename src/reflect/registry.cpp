/*
 * Stores the reflected types in one process-wide table and answers lookups by full name or C++
 * type id. Add and AddAlias write under an exclusive lock, the two keyed Find lookups read under a
 * shared one. A base class is kept as a type id and resolved through Find at each step, so
 * FindExact and IsA climb the chain without holding the lock themselves.
 */
#include "reflect/registry.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Reflect {
namespace {

struct Registry {
  std::shared_mutex mutex;
  // A deque, because adding at its end leaves earlier elements in place: the other members and
  // callers keep plain pointers into it.
  std::deque<Type> types;
  std::vector<const Type*> order;
  // The keys view the characters behind Type::name without copying them, so a name must live as
  // long as the registry.
  std::unordered_map<std::string_view, const Type*> byName;
  std::unordered_map<std::type_index, const Type*> byId;
};

// The root of every object type is there from the start.
Registry& MakeRegistry() {
  auto& registry = *new Registry;
  const Type& root = registry.types.emplace_back(Type{.name = "Object",
                                                      .id = typeid(Object),
                                                      .baseId = typeid(void),
                                                      .isObject = true,
                                                      .isEnum = false,
                                                      .isHotfixable = false,
                                                      .methods = {},
                                                      .constructors = {},
                                                      .fields = {},
                                                      .enumerators = {},
                                                      .sample = nullptr,
                                                      .create = nullptr,
                                                      .upcast = nullptr});
  registry.order.push_back(&root);
  registry.byName.emplace(root.name, &root);
  registry.byId.emplace(root.id, &root);
  return registry;
}

Registry& TheRegistry() {
  static Registry& registry = MakeRegistry();
  return registry;
}

}  // namespace

void Add(Type type) {
  Registry& registry = TheRegistry();
  const std::unique_lock lock(registry.mutex);
  const Type& added = registry.types.emplace_back(std::move(type));
  registry.order.push_back(&added);
  // emplace keeps an existing entry: a second type with the same name or id still joins order, but
  // Find goes on returning the first.
  registry.byName.emplace(added.name, &added);
  registry.byId.emplace(added.id, &added);
}

void AddAlias(std::type_index extra, std::type_index known) {
  Registry& registry = TheRegistry();
  const std::unique_lock lock(registry.mutex);
  const auto found = registry.byId.find(known);
  // Does nothing unless known is already registered. Both ids then give the same Type pointer,
  // which IsA relies on when it compares addresses.
  if (found != registry.byId.end()) registry.byId.emplace(extra, found->second);
}

const Type* Find(std::string_view name) {
  Registry& registry = TheRegistry();
  const std::shared_lock lock(registry.mutex);
  const auto found = registry.byName.find(name);
  return found == registry.byName.end() ? nullptr : found->second;
}

const Type* Find(std::type_index type) {
  Registry& registry = TheRegistry();
  const std::shared_lock lock(registry.mutex);
  const auto found = registry.byId.find(type);
  return found == registry.byId.end() ? nullptr : found->second;
}

const Type* Find(const std::type_info& type) { return Find(std::type_index(type)); }

const Method* FindExact(const Type& type, std::string_view name,
                        std::span<const ParameterType> parameterTypes) {
  for (const Type* at = &type; at; at = at->Base()) {
    for (const Method& method : at->methods) {
      // The count is checked before std::equal, which reads as many entries from
      // method.parameterTypes as the span holds. The walk starts at the type itself, so its own
      // match hides one in a base.
      if (method.exactCall && method.parameterTypes && method.name == name &&
          method.parameters == static_cast<int>(parameterTypes.size()) &&
          std::equal(parameterTypes.begin(), parameterTypes.end(), method.parameterTypes)) {
        return &method;
      }
    }
  }
  return nullptr;
}

std::span<const Type* const> AllTypes() {
  Registry& registry = TheRegistry();
  const std::shared_lock lock(registry.mutex);
  return registry.order;
}

const Type* Type::Base() const { return baseId == typeid(void) ? nullptr : Find(baseId); }

bool Type::IsA(const Type& other) const {
  for (const Type* type = this; type; type = type->Base()) {
    if (type == &other) return true;
  }
  return false;
}

std::string_view Type::SimpleName() const {
  const std::string_view full = name;
  // In "Engine.SceneObject" rfind gives 6 and the result starts at 7. Without a dot it gives npos,
  // and npos + 1 wraps to 0, which keeps the whole name.
  return full.substr(full.rfind('.') + 1);
}

}  // namespace Reflect
