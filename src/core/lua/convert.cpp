#include "core/lua/convert.h"

#include "base/json.h"
#include "base/strings.h"
#include "core/lua/delegate_bridge.h"
#include "core/lua/lua_exception.h"

namespace Embla {

std::string TypeNameAt(lua_State* L, int index) {
  if (const Handle* handle = Translator::Of(L).ToHandle(L, index)) return handle->type->name;
  if (lua_type(L, index) == LUA_TNONE) return "no value";
  return luaL_typename(L, index);
}

void ThrowExpected(lua_State* L, int index, std::string_view expected) {
  throw BadArgument(index, fmt::format("{} expected, got {}", expected, TypeNameAt(L, index)));
}

void FillRecordFromTable(lua_State* L, int index, const Reflect::Type& type, void* record) {
  index = lua_absindex(L, index);
  for (const Reflect::Type* level = &type; level; level = level->Base()) {
    for (const Reflect::Field& field : level->fields) {
      if (!field.assign) continue;
      lua_getfield(L, index, field.name);
      try {
        if (!lua_isnil(L, -1)) field.assign(L, lua_gettop(L), record);
      } catch (const BadArgument& failure) {
        lua_pop(L, 1);
        throw BadArgument(index, fmt::format("member {}: {}", field.name, failure.what()));
      }
      lua_pop(L, 1);
    }
  }
}

void Convert<std::exception_ptr>::Push(lua_State* L, const std::exception_ptr& value) {
  if (!value) {
    lua_pushnil(L);
    return;
  }
  Translator::Of(L).PushFailure(L, value);
}

std::exception_ptr Convert<std::exception_ptr>::Check(lua_State* L, int index) {
  if (lua_type(L, index) <= LUA_TNIL) return nullptr;
  if (std::exception_ptr failure = Translator::Of(L).ToFailure(L, index)) return failure;
  return std::make_exception_ptr(LuaException(Convert<AnyText>::Check(L, index).text));
}

AnyText Convert<AnyText>::Check(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return "Null";
    case LUA_TBOOLEAN:
      return Strings::FromBool(lua_toboolean(L, index) != 0);
    default: {
      size_t length = 0;
      const char* text = luaL_tolstring(L, index, &length);
      AnyText value(std::string(text, length));
      lua_pop(L, 1);
      return value;
    }
  }
}

namespace {

struct DatePart {
  const char* name;
  int DateTime::* member;
};

constexpr DatePart kDateParts[] = {
    {"year", &DateTime::year},
    {"month", &DateTime::month},
    {"day", &DateTime::day},
    {"hour", &DateTime::hour},
    {"minute", &DateTime::minute},
    {"second", &DateTime::second},
    {"microsecond", &DateTime::microsecond},
};

}  // namespace

void Convert<DateTime>::Push(lua_State* L, const DateTime& value) {
  lua_createtable(L, 0, static_cast<int>(std::size(kDateParts)));
  for (const DatePart& part : kDateParts) {
    lua_pushinteger(L, value.*part.member);
    lua_setfield(L, -2, part.name);
  }
}

DateTime Convert<DateTime>::Check(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "date and time");
  index = lua_absindex(L, index);
  DateTime value;
  for (const DatePart& part : kDateParts) {
    lua_getfield(L, index, part.name);
    try {
      if (!lua_isnil(L, -1)) value.*part.member = Convert<int>::Check(L, -1);
    } catch (const BadArgument& failure) {
      lua_pop(L, 1);
      throw BadArgument(index, fmt::format("member {}: {}", part.name, failure.what()));
    }
    lua_pop(L, 1);
  }
  return value;
}

Ref<DelegateBridge> BridgeOf(lua_State* L, int index) {
  return Translator::Of(L).BridgeOf(L, index);
}

void PushBridgeFunction(lua_State* L, DelegateBridge& bridge) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, bridge.Reference());
}

namespace {

void PushJson(lua_State* L, const Json& value, int depth) {
  if (depth > kMaxJsonDepth) throw FormatError("a JSON value is nested too deeply");
  luaL_checkstack(L, 4, "JSON value");
  switch (value.type()) {
    case Json::value_t::object:
      lua_createtable(L, 0, static_cast<int>(value.size()));
      for (const auto& [key, member] : value.items()) {
        lua_pushlstring(L, key.data(), key.size());
        PushJson(L, member, depth + 1);
        lua_rawset(L, -3);
      }
      break;
    case Json::value_t::array: {
      lua_createtable(L, static_cast<int>(value.size()), 0);
      lua_Integer position = 1;
      for (const Json& element : value) {
        PushJson(L, element, depth + 1);
        lua_rawseti(L, -2, position++);
      }
      break;
    }
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      lua_pushlstring(L, text.data(), text.size());
      break;
    }
    case Json::value_t::boolean:
      lua_pushboolean(L, value.get<bool>());
      break;
    case Json::value_t::number_integer:
      lua_pushinteger(L, value.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned:
      Convert<std::uint64_t>::Push(L, value.get<std::uint64_t>());
      break;
    case Json::value_t::number_float:
      lua_pushnumber(L, value.get<double>());
      break;
    default:
      lua_pushnil(L);
  }
}

Json ReadJson(lua_State* L, int index, int depth) {
  if (depth > kMaxJsonDepth) throw BadArgument(index, "a table nested too deeply for JSON");
  switch (lua_type(L, index)) {
    case LUA_TNIL:
    case LUA_TNONE:
      return nullptr;
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
      return lua_tonumber(L, index);
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      return std::string(text, length);
    }
    case LUA_TTABLE:
      break;
    default:
      ThrowExpected(L, index, "a JSON value");
  }
  index = lua_absindex(L, index);
  luaL_checkstack(L, 4, "JSON value");
  const lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L, index));
  size_t keys = 0;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    ++keys;
    lua_pop(L, 1);
  }
  if (length > 0 && static_cast<size_t>(length) == keys) {
    Json array = Json::array();
    for (lua_Integer i = 1; i <= length; ++i) {
      lua_rawgeti(L, index, i);
      array.push_back(ReadJson(L, -1, depth + 1));
      lua_pop(L, 1);
    }
    return array;
  }
  Json object = Json::object();
  lua_pushnil(L);
  while (lua_next(L, index)) {
    std::string key;
    if (lua_type(L, -2) == LUA_TSTRING || lua_type(L, -2) == LUA_TNUMBER) {
      lua_pushvalue(L, -2);
      key = lua_tostring(L, -1);
      lua_pop(L, 1);
    } else {
      lua_pop(L, 2);
      throw BadArgument(index, "a JSON object's keys are strings");
    }
    object[key] = ReadJson(L, -1, depth + 1);
    lua_pop(L, 1);
  }
  return object;
}

}  // namespace

void Convert<Json>::Push(lua_State* L, const Json& value) { PushJson(L, value, 0); }

Json Convert<Json>::Check(lua_State* L, int index) { return ReadJson(L, index, 0); }

bool Convert<Json>::Is(lua_State* L, int index) {
  const int type = lua_type(L, index);
  return type != LUA_TFUNCTION && type != LUA_TUSERDATA && type != LUA_TTHREAD &&
         type != LUA_TLIGHTUSERDATA;
}

}  // namespace Embla
