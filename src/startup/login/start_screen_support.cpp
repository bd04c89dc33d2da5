#include "startup/login/start_screen_support.h"

#include "base/error.h"
#include "core/lua/embla_manager.h"
#include "core/services/farm_debugger.h"
#include "core/services/module_manager.h"
#include "engine/assets/load_request.h"
#include "engine/assets/resources.h"
#include "engine/ui/text.h"

namespace StartScreen {

void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text) {
  if (!background) return;
  if (const Ref<Engine::SceneObject> node = background->Owner()->FindChild(path)) {
    if (const auto label = node->GetComponent<Engine::Text>()) label->text = text;
  }
}

void OpenPage(const std::string& url) { FarmDebugger::Log("open page " + url); }

void LoadBuiltinTemplate(const std::string& path,
                         std::function<void(const Ref<Engine::Template>&)> done) {
  const Ref<Engine::LoadRequest> request = Engine::Resources::LoadAsync(path, "Template");
  request->Completed.Add(
      [request, done = std::move(done)] { done(request->GetAsset().As<Engine::Template>()); });
}

void UnloadAndCollect(const Action& done) {
  const Ref<Engine::LoadRequest> request = Engine::Resources::UnloadUnusedAssets();
  request->Completed.Add([request, done] {
    FarmDebugger::Log("UnloadUnusedAssets isdone True");
    if (const Ref<EmblaManager> host = EmblaManager::One(); host->collectgarbage) {
      host->collectgarbage("collect");
    }
    if (done) done();
  });
}

void CheckLogin(Engine::SceneObject& screen, const Action& succeeded, const Action& failed) {
  (void)succeeded;
  FarmDebugger::LogError(screen.Name() + " has no sign-in component");
  failed();
}

void InitializeBundles(const Action& done, const Action& failed) {
  (void)done;
  FarmDebugger::LogWarning("AB包初始化失败！");
  failed();
}

void LoadModuleBundle(const std::string& name, const Action& done, const Action& failed) {
  (void)done;
  FarmDebugger::LogError("cannot load the bundle " + name);
  failed();
}

void StartLuaCore() { throw MissingObjectError("no core component is registered"); }

}  // namespace StartScreen
