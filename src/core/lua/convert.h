#pragma once

#include <fmt/core.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <concepts>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/any_text.h"
#include "base/bytes.h"
#include "base/callback.h"
#include "base/date_time.h"
#include "base/event.h"
#include "base/json_fwd.h"
#include "base/ordered_map.h"
#include "core/lua/translator.h"
#include "engine/scene/routine.h"
#include "reflect/object.h"
#include "reflect/registry.h"

/// The conversions between host values and Lua values, one `Convert<T>` each:
///
///     static void Push(lua_State* L, const T& value);
///     static T Check(lua_State* L, int index);    // throws BadArgument
///     static bool Is(lua_State* L, int index);    // for choosing among overloads
///
/// `Convertible<T>` tells whether scripts can hold a T; the reflection tables refuse public members
/// of other types at build time.
namespace Embla {

template <class T, class = void>
struct Convert;

/// A complete class derived from `Object`; false, not an error, for an incomplete type.
template <class T>
concept IsObject = requires { sizeof(T); } && std::is_base_of_v<Object, T>;

template <class T>
concept Convertible = requires { Convert<std::remove_cvref_t<T>>::kConvertible; };

std::string TypeNameAt(lua_State* L, int index);
[[noreturn]] void ThrowExpected(lua_State* L, int index, std::string_view expected);

template <class T>
const Reflect::Type& ReflectedType() {
  const Reflect::Type* type = Reflect::Find(typeid(T));
  if (!type) throw InvalidOperationError(Reflect::ReadableName(typeid(T)) + " is not reflected");
  return *type;
}

// A host value that is no `Object` travels in one of these.
template <class T>
class Box final : public Object {
 public:
  explicit Box(T held) : value(std::move(held)) {}
  T value;
};

template <class T>
inline constexpr bool kIsCallback = false;
template <class S>
inline constexpr bool kIsCallback<Callback<S>> = true;

template <>
struct Convert<bool> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
  static bool Check(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type != LUA_TBOOLEAN && type > LUA_TNIL) ThrowExpected(L, index, "boolean");
    return lua_toboolean(L, index);
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) <= LUA_TBOOLEAN; }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Convert<T> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(lua_Integer)) {
      if (!std::in_range<lua_Integer>(value)) {
        lua_pushnumber(L, static_cast<lua_Number>(value));
        return;
      }
    }
    lua_pushinteger(L, static_cast<lua_Integer>(value));
  }
  static T Check(lua_State* L, int index) {
    int isInteger = 0;
    const lua_Integer integer = lua_tointegerx(L, index, &isInteger);
    if (isInteger && lua_type(L, index) == LUA_TNUMBER) {
      if (!std::in_range<T>(integer)) Throw(L, index, "number out of range");
      return static_cast<T>(integer);
    }
    if (lua_type(L, index) != LUA_TNUMBER) ThrowExpected(L, index, "number");
    const lua_Number number = lua_tonumber(L, index);
    if (number != std::floor(number)) Throw(L, index, "number has no integer representation");
    // The range test is made on the double, so 2^63 and beyond are refused rather than wrapped.
    if (!(number >= static_cast<lua_Number>(std::numeric_limits<T>::min()) &&
          number < static_cast<lua_Number>(std::numeric_limits<T>::max()) + 1.0)) {
      Throw(L, index, "number out of range");
    }
    return static_cast<T>(number);
  }
  static bool Is(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    int isInteger = 0;
    const lua_Integer integer = lua_tointegerx(L, index, &isInteger);
    return isInteger && std::in_range<T>(integer);
  }
  [[noreturn]] static void Throw(lua_State* L, int index, const char* problem) {
    (void)L;
    throw BadArgument(index, problem);
  }
};

template <std::floating_point T>
struct Convert<T> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static T Check(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) ThrowExpected(L, index, "number");
    const lua_Number number = lua_tonumber(L, index);
    if constexpr (sizeof(T) < sizeof(lua_Number)) {
      if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<T>::max()) {
        throw BadArgument(index, "number out of range");
      }
    }
    return static_cast<T>(number);
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
};

template <class T>
  requires std::is_enum_v<T>
struct Convert<T> {
  static constexpr bool kConvertible = true;
  using Underlying = std::underlying_type_t<T>;
  static void Push(lua_State* L, T value) {
    Convert<Underlying>::Push(L, static_cast<Underlying>(value));
  }
  static T Check(lua_State* L, int index) {
    return static_cast<T>(Convert<Underlying>::Check(L, index));
  }
  static bool Is(lua_State* L, int index) { return Convert<Underlying>::Is(L, index); }
};

template <>
struct Convert<std::string> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
  }
  static std::string Check(lua_State* L, int index) {
    size_t length = 0;
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) ThrowExpected(L, index, "string");
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
};

/// Any value as its text form: nil is "Null", a boolean "True" or "False", anything else what
/// Lua's tostring makes of it.
template <>
struct Convert<AnyText> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const AnyText& value) {
    lua_pushlstring(L, value.text.data(), value.text.size());
  }
  static AnyText Check(lua_State* L, int index);
  static bool Is(lua_State*, int) { return true; }
};

/// A failure: a host failure that a script caught (`pcall`) is itself; any other error value
/// becomes a `LuaException` with its text. Nil is no failure.
template <>
struct Convert<std::exception_ptr> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const std::exception_ptr& value);
  static std::exception_ptr Check(lua_State* L, int index);
  static bool Is(lua_State*, int) { return true; }
};

template <>
struct Convert<Bytes> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const Bytes& value) {
    lua_pushlstring(L, reinterpret_cast<const char*>(value.data()), value.size());
  }
  static Bytes Check(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) ThrowExpected(L, index, "string");
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return Bytes(text, text + length);
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
};

template <class T>
struct Convert<std::optional<T>> {
  static constexpr bool kConvertible = Convertible<T>;
  static void Push(lua_State* L, const std::optional<T>& value) {
    if (value) {
      Convert<T>::Push(L, *value);
    } else {
      lua_pushnil(L);
    }
  }
  static std::optional<T> Check(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return std::nullopt;
    return Convert<T>::Check(L, index);
  }
  static bool Is(lua_State* L, int index) {
    return lua_isnoneornil(L, index) || Convert<T>::Is(L, index);
  }
};

/// Objects: a handle of the type or of a type derived from it.
template <class T>
  requires IsObject<T>
struct ObjectConvert {
  static T* Check(lua_State* L, int index, bool allowEmpty) {
    if (allowEmpty && lua_isnoneornil(L, index)) return nullptr;
    const Handle* handle = Translator::Of(L).ToHandle(L, index);
    if (!handle) ThrowExpected(L, index, Reflect::ReadableName(typeid(T)));
    if (!handle->object || !handle->object->IsAlive()) {
      if (allowEmpty && !handle->object) return nullptr;
      // A parameter that takes any object may be asked whether one is still there
      // (`FarmApplication.CheckNull`): it gets the object, whose `Ref` tests false.
      if constexpr (std::is_same_v<T, Object>) {
        if (allowEmpty && handle->object) return handle->object;
      }
      throw BadArgument(index, "use of a destroyed " + std::string(handle->type->name));
    }
    if constexpr (!std::is_same_v<T, Object>) {
      static const Reflect::Type* const wanted = Reflect::Find(typeid(T));
      if (handle->type != wanted && !(wanted && handle->type->IsA(*wanted))) {
        T* object = dynamic_cast<T*>(handle->object);
        if (!object) ThrowExpected(L, index, Reflect::ReadableName(typeid(T)));
        return object;
      }
    }
    return static_cast<T*>(handle->object);
  }
  static bool Is(lua_State* L, int index, bool allowEmpty) {
    if (lua_isnoneornil(L, index)) return allowEmpty;
    const Handle* handle = Translator::Of(L).ToHandle(L, index);
    return handle && (!handle->object || dynamic_cast<T*>(handle->object));
  }
};

template <class T>
struct Convert<Ref<T>> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const Ref<T>& value) {
    Translator::Of(L).PushObject(L, value.Get());
  }
  static Ref<T> Check(lua_State* L, int index) {
    return Ref<T>(ObjectConvert<T>::Check(L, index, true));
  }
  static bool Is(lua_State* L, int index) { return ObjectConvert<T>::Is(L, index, true); }
};

template <class T>
  requires IsObject<T>
struct Convert<T*> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, T* value) { Translator::Of(L).PushObject(L, value); }
  static T* Check(lua_State* L, int index) { return ObjectConvert<T>::Check(L, index, true); }
  static bool Is(lua_State* L, int index) { return ObjectConvert<T>::Is(L, index, true); }
};

/// An object passed by reference: never nil.
template <class T>
  requires IsObject<T>
struct Convert<T> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const T& value) {
    Translator::Of(L).PushObject(L, const_cast<T*>(&value));
  }
  static T& Check(lua_State* L, int index) { return *ObjectConvert<T>::Check(L, index, false); }
  static bool Is(lua_State* L, int index) { return ObjectConvert<T>::Is(L, index, false); }
};

/// A plain record of `SCRIPT_RECORD`: a table of its members, or a copy in a handle.
template <class T>
concept ValueRecord = requires { T::kScriptRecord; } && !IsObject<T>;

void FillRecordFromTable(lua_State* L, int index, const Reflect::Type& type, void* record);

template <ValueRecord T>
struct Convert<T> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const T& value) {
    Translator::Of(L).PushObject(L, New<Box<T>>(value).Get());
  }
  static T Check(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TTABLE) {
      T record{};
      FillRecordFromTable(L, index, ReflectedType<T>(), &record);
      return record;
    }
    return ObjectConvert<Box<T>>::Check(L, index, false)->value;
  }
  static bool Is(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TTABLE || ObjectConvert<Box<T>>::Is(L, index, false);
  }
};

template <class T>
struct Convert<std::vector<T>> {
  static constexpr bool kConvertible = Convertible<T>;
  static void Push(lua_State* L, const std::vector<T>& value) {
    lua_createtable(L, static_cast<int>(value.size()), 0);
    lua_Integer position = 1;
    for (const auto& element : value) {
      Convert<T>::Push(L, element);
      lua_rawseti(L, -2, position++);
    }
  }
  static std::vector<T> Check(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "table");
    index = lua_absindex(L, index);
    const lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L, index));
    std::vector<T> list;
    list.reserve(static_cast<size_t>(length));
    for (lua_Integer i = 1; i <= length; ++i) {
      lua_rawgeti(L, index, i);
      try {
        list.push_back(Convert<T>::Check(L, -1));
      } catch (const BadArgument& failure) {
        lua_pop(L, 1);
        throw BadArgument(index, fmt::format("element {}: {}", i, failure.what()));
      }
      lua_pop(L, 1);
    }
    return list;
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
};

template <class Map>
struct MapConvert {
  using Key = typename Map::key_type;
  using Mapped = typename Map::mapped_type;
  static constexpr bool kConvertible = Convertible<Key> && Convertible<Mapped>;
  static void Push(lua_State* L, const Map& value) {
    lua_createtable(L, 0, static_cast<int>(value.size()));
    for (const auto& [key, mapped] : value) {
      Convert<Key>::Push(L, key);
      Convert<Mapped>::Push(L, mapped);
      lua_rawset(L, -3);
    }
  }
  static Map Check(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "table");
    index = lua_absindex(L, index);
    Map map;
    lua_pushnil(L);
    while (lua_next(L, index)) {
      try {
        map[Convert<Key>::Check(L, -2)] = Convert<Mapped>::Check(L, -1);
      } catch (const BadArgument& failure) {
        lua_pop(L, 2);
        throw BadArgument(index, std::string("entry: ") + failure.what());
      }
      lua_pop(L, 1);
    }
    return map;
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
};

template <class K, class V>
struct Convert<std::map<K, V>> : MapConvert<std::map<K, V>> {};
template <class K, class V>
struct Convert<std::unordered_map<K, V>> : MapConvert<std::unordered_map<K, V>> {};
template <class K, class V>
struct Convert<OrderedMap<K, V>> : MapConvert<OrderedMap<K, V>> {};

/// Vectors and rotations travel as tables with x, y, z (and w) members.
template <glm::length_t N, class T, glm::qualifier Q>
struct Convert<glm::vec<N, T, Q>> {
  static constexpr bool kConvertible = true;
  using Vector = glm::vec<N, T, Q>;
  static void Push(lua_State* L, const Vector& value) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    lua_createtable(L, 0, N);
    for (glm::length_t i = 0; i < N; ++i) {
      lua_pushnumber(L, static_cast<lua_Number>(value[i]));
      lua_setfield(L, -2, kNames[i]);
    }
  }
  static Vector Check(lua_State* L, int index) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "vector");
    Vector vector{};
    for (glm::length_t i = 0; i < N; ++i) {
      lua_getfield(L, index, kNames[i]);
      if (!lua_isnil(L, -1)) vector[i] = Convert<T>::Check(L, -1);
      lua_pop(L, 1);
    }
    return vector;
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
};

template <class T, glm::qualifier Q>
struct Convert<glm::qua<T, Q>> {
  static constexpr bool kConvertible = true;
  using Rotation = glm::qua<T, Q>;
  static void Push(lua_State* L, const Rotation& value) {
    Convert<glm::vec<4, T, Q>>::Push(L, glm::vec<4, T, Q>(value.x, value.y, value.z, value.w));
  }
  static Rotation Check(lua_State* L, int index) {
    const auto v = Convert<glm::vec<4, T, Q>>::Check(L, index);
    return Rotation(v.w, v.x, v.y, v.z);
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
};

/// A date and time travels as a table with year, month, day, hour, minute, second and microsecond
/// members; a member left out keeps its value of 1970-01-01 00:00:00.
template <>
struct Convert<DateTime> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const DateTime& value);
  static DateTime Check(lua_State* L, int index);
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
};

template <>
struct Convert<Json> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, const Json& value);
  static Json Check(lua_State* L, int index);
  static bool Is(lua_State* L, int index);
};

/// A Lua function as a host callback. Two callbacks made from one function compare equal.
class DelegateBridge;
Ref<DelegateBridge> BridgeOf(lua_State* L, int index);
void PushBridgeFunction(lua_State* L, DelegateBridge& bridge);

template <class R, class... A>
struct ScriptCall;

template <class R, class... A>
struct Convert<Callback<R(A...)>> {
  static constexpr bool kConvertible =
      (Convertible<A> && ...) && (std::is_void_v<R> || Convertible<R>);
  using Function = Callback<R(A...)>;
  static void Push(lua_State* L, const Function& value);
  static Function Check(lua_State* L, int index);
  static bool Is(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type <= LUA_TNIL || type == LUA_TFUNCTION ||
           ObjectConvert<Box<Function>>::Is(L, index, false);
  }
};

/// An `Event` reaches scripts as this view, with `Add` and `Remove`; it keeps the event's owner.
class EventView : public Object {
 public:
  HOST_ONLY virtual void Add(lua_State* L) = 0;
  HOST_ONLY virtual void Remove(lua_State* L) = 0;
};

template <class S>
class TypedEventView final : public EventView {
 public:
  TypedEventView(Ref<Object> owner, Event<S>* event) : owner_(std::move(owner)), event_(event) {}
  void Add(lua_State* L) override { event_->Add(Convert<Callback<S>>::Check(L, 2)); }
  void Remove(lua_State* L) override { event_->Remove(Convert<Callback<S>>::Check(L, 2)); }

 private:
  Ref<Object> owner_;
  Event<S>* event_;
};

template <class S>
struct Convert<Event<S>> {
  static constexpr bool kConvertible = Convert<Callback<S>>::kConvertible;
};

/// A routine travels in a box that scripts hold, yield or start on a component; starting it takes
/// it out, so one box runs once. A Lua function converts to a routine that runs it as a
/// coroutine, and nil to a routine that is over at once.
template <>
struct Convert<Engine::Routine> {
  static constexpr bool kConvertible = true;
  static void Push(lua_State* L, Engine::Routine value) {
    Translator::Of(L).PushObject(L, New<Box<Engine::Routine>>(std::move(value)).Get());
  }
  static Engine::Routine Check(lua_State* L, int index);
  static bool Is(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type <= LUA_TNIL || type == LUA_TFUNCTION ||
           ObjectConvert<Box<Engine::Routine>>::Is(L, index, false);
  }
};

/// Types that scripts hold in a `Box`, found in the registry under their own entry.
template <class T>
inline constexpr bool kBoxed = ValueRecord<T> || std::is_same_v<T, Engine::Routine>;

/// Pushes `value` of any convertible type; a routine is moved into its box.
template <class T>
void Push(lua_State* L, T&& value) {
  Convert<std::remove_cvref_t<T>>::Push(L, std::forward<T>(value));
}

}  // namespace Embla
