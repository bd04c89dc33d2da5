#include "startup/login/start_screen_support.h"

#include "base/deployment.h"
#include "base/error.h"
#include "core/lua/embla_manager.h"
#include "core/services/farm_debugger.h"
#include "core/services/module_manager.h"
#include "engine/assets/load_request.h"
#include "engine/assets/resources.h"
#include "engine/net/web_request.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "game/ui/show_loading_controller.h"

namespace StartScreen {

namespace {

const Deployment::Setting<std::string> kWebHost("hosts.web");

}  // namespace

void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text) {
  if (!background) return;
  if (const Ref<Engine::SceneObject> node = background->Owner()->FindChild(path)) {
    if (const auto label = node->GetComponent<Engine::Text>()) label->text = text;
  }
}

void ShowRequestOverlay() {
  if (const auto overlay = ModuleManager::One()->getModule<ShowLoadingController>()) {
    overlay->ShowLoading(true);
  }
}

void HideRequestOverlay() {
  if (const auto overlay = ModuleManager::One()->getModule<ShowLoadingController>()) {
    overlay->UnShowLoading();
  }
}

void DownloadText(const std::string& url, int timeOutSeconds,
                  std::function<void(const std::string&)> done, std::function<void()> failed) {
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(url);
  request->SetTimeout(timeOutSeconds);
  request->Send([request, done = std::move(done), failed = std::move(failed)] {
    if (request->IsSuccess()) {
      FarmDebugger::Log("Response: " + request->Text());
      done(request->Text());
      return;
    }
    if (request->TimedOut()) FarmDebugger::LogError("Request timed out: ");
    failed();
  });
}

void DownloadPicture(const std::string& url, float timeOutSeconds,
                     std::function<void(const Ref<Engine::Sprite>&)> done,
                     std::function<void()> failed) {
  if (url.empty()) {
    failed();
    return;
  }
  const Ref<Engine::WebRequest> request = Engine::WebRequest::Get(url);
  request->SetTimeout(timeOutSeconds);
  request->Send([request, done = std::move(done), failed = std::move(failed)] {
    Ref<Engine::Sprite> sprite;
    if (request->IsSuccess()) {
      try {
        sprite = Engine::Sprite::Create(Engine::Texture::Decode(request->Url(), request->Body()),
                                        "LoginLoadingBG");
      } catch (const std::exception& failure) {
        FarmDebugger::LogWarning(std::string("the start-screen picture is damaged: ") +
                                 failure.what());
      }
    }
    if (sprite) {
      done(sprite);
    } else {
      failed();
    }
  });
}

void RequestServer(const std::string& path, int timeOutSeconds,
                   std::function<void(const Json&)> done, std::function<void()> failed) {
  const Ref<Engine::WebRequest> request = Engine::WebRequest::PostForm(*kWebHost + path, {});
  request->SetTimeout(timeOutSeconds);
  request->Send([request, done = std::move(done), failed = std::move(failed)] {
    if (!request->IsSuccess()) {
      failed();
      return;
    }
    done(ParseJson(request->Text()));
  });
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
