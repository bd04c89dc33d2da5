/*
 * Hosts the game's Lua environment for the shell. Init makes it once and gives it a loader that
 * serves scripts from the asset bundle; DoString and Global need Init to have run and throw before
 * that. The debug readers fetch their Lua global on first use and keep the callback for later
 * calls, while OnFrame paces the calls of the environment's GC.
 */
#include "core/lua/embla_manager.h"

#include "base/native_library.h"
#include "core/assets/asset_manager.h"
#include "core/services/farm_debugger.h"
#include "engine/device/memory_recorder.h"
#include "engine/log.h"
#include "engine/time.h"

void EmblaManager::Init() {
  HOTFIX(Init);
  LuaEditorPath = NativeLibraries::CurrentHost().dataFolder + "/AssetBundles/lua/";
  // A later main scene runs the game's start again in the environment it already has.
  if (env) return;
  Embla::LuaEnv::SetPrintSink([](const std::string& line) { Engine::Log::Info(line); });
  env = New<Embla::LuaEnv>();
  // Looks the host up at each call instead of capturing this one, since the environment outlives
  // it.
  env->AddLoader([](std::string& path) { return One()->MyLoader(path); });
  // The debug overlay's third memory figure is the Lua heap.
  Engine::MemoryRecorder::Provide(
      "GC Reserved Memory",
      [held = env] {
        // The captured reference keeps the environment alive for as long as this reader is kept.
        const std::lock_guard lock(held->luaLock());
        lua_State* L = held->State();
        // LUA_GCCOUNT gives whole kilobytes and LUA_GCCOUNTB the bytes left over: 3 and 200 make 3
        // * 1024 + 200 = 3272.
        return std::int64_t(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
      },
      true);
}

std::optional<Bytes> EmblaManager::MyLoader(std::string& filepath) {
  HOTFIX(MyLoader, filepath);
  const auto slash = filepath.rfind('/');
  const std::string segment = slash == std::string::npos ? filepath : filepath.substr(slash + 1);
  // Written back to the caller, whose searcher names the chunk after it, so Lua errors show this
  // name and not the one required.
  filepath = "lua#" + segment;
  // The bundle is loaded already, so this reads no file.
  const Ref<Engine::TextAsset> script = AssetManager::One()->LoadTextAsset(filepath + ".lua.txt");
  if (!script) {
    FarmDebugger::LogWarning(filepath + " lua not find");
    return std::nullopt;
  }
  return script->get_bytes();
}

namespace {

Embla::LuaEnv& Made(const Ref<Embla::LuaEnv>& env) {
  if (!env) throw MissingObjectError("the Lua environment is not made yet: call Init first");
  return *env;
}

}  // namespace

std::vector<Embla::LuaValue> EmblaManager::DoString(const std::string& luacode) {
  HOTFIX(DoString, luacode);
  return Made(env).DoString(luacode, "chunk");
}

Ref<Embla::LuaTable> EmblaManager::Global() {
  HOTFIX(Global);
  return Made(env).Global();
}

float EmblaManager::Collectgarbage_Count() {
  HOTFIX(Collectgarbage_Count);
  // A global that was nil is read again next time.
  if (!collectgarbage) collectgarbage = Global()->Get<Collectgarbage>("collectgarbage");
  if (!collectgarbage) throw MissingObjectError("the Lua global collectgarbage is missing");
  return collectgarbage("count");
}

std::string EmblaManager::GetAllModule() {
  HOTFIX(GetAllModule);
  if (!globalData_GetAllModule) {
    globalData_GetAllModule = Global()->Get<GlobalData_GetAllModule>("GlobalData_GetAllModule");
  }
  if (!globalData_GetAllModule) {
    throw MissingObjectError("the Lua global GlobalData_GetAllModule is missing");
  }
  return globalData_GetAllModule();
}

std::string EmblaManager::GetAllListeners() {
  HOTFIX(GetAllListeners);
  if (!eventManager_GetAllListeners) {
    eventManager_GetAllListeners =
        Global()->Get<EventManager_GetAllListeners>("EventManager_GetAllListeners");
  }
  if (!eventManager_GetAllListeners) {
    throw MissingObjectError("the Lua global EventManager_GetAllListeners is missing");
  }
  return eventManager_GetAllListeners();
}

void EmblaManager::OnFrame() {
  HOTFIX(OnFrame);
  const auto now = static_cast<float>(Engine::Time::GameTime());
  // With the interval at 1, a run at 5.0 is not repeated at 6.0 but is at 6.02. The time is noted
  // even when there is no environment.
  if (now - lastGCTime > gcInterval) {
    if (env) env->GC();
    lastGCTime = now;
  }
}

void EmblaManager::OnDestroy() {
  HOTFIX(OnDestroy);
  // The environment outlives its host object: chunks may still run while the scene ends.
}
