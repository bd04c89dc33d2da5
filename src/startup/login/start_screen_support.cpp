#include "startup/login/start_screen_support.h"

#include "base/error.h"
#include "core/facade/farm_application.h"
#include "core/lua/embla_manager.h"
#include "core/services/farm_debugger.h"
#include "core/services/module_manager.h"
#include "engine/assets/load_request.h"
#include "engine/assets/resources.h"
#include "engine/ui/text.h"
#include "startup/signin/login_controller.h"

namespace StartScreen {

void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text) {
  if (!background) return;
  if (const Ref<Engine::SceneObject> node = background->Owner()->FindChild(path)) {
    if (const auto label = node->GetComponent<Engine::Text>()) label->text = text;
  }
}

void OpenPage(const std::string& url) {
  FarmApplication::One()->WindowOpen(url, nullptr, 1, false, true, "", false);
}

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
  const Ref<LoginController> signIn = screen.GetComponent<LoginController>();
  if (!signIn) {
    FarmDebugger::LogError(screen.Name() + " has no sign-in component");
    failed();
    return;
  }
  signIn->BindCallback(succeeded, failed);
  signIn->CheckLogin();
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
