#include "startup/login/start_screen_support.h"

#include "base/error.h"
#include "core/services/farm_debugger.h"
#include "core/services/module_manager.h"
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

void StartLuaCore() { throw MissingObjectError("no core component is registered"); }

}  // namespace StartScreen
