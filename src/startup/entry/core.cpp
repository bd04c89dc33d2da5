#include "startup/entry/core.h"

#include "core/app/frame_rate_manager.h"
#include "core/assets/dispose_tool.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/assets/resources_manager.h"
#include "core/facade/farm_application.h"
#include "core/lua/embla_manager.h"
#include "core/lua/lua_core_entry.h"
#include "engine/assets/template.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/prefabs_manager.h"
#include "startup/account/kavo_farm_pelk_manager.h"
#include "startup/entry/kavo_farm_nimbra_manager.h"
#include "startup/entry/login_auth_browser_controller.h"
#include "startup/entry/stand_alone_report_manager.h"
#include "startup/entry/web_gl_login_loading_controller.h"
#include "startup/login/login_loading_controller.h"
#include "startup/signin/login_controller.h"

namespace {

constexpr int kBrowser = 0;
constexpr int kDesktop = 10;

Ref<Engine::SceneObject> Required(const std::string& path) {
  Ref<Engine::SceneObject> found = Engine::SceneObject::Find(path);
  if (!found) throw MissingObjectError("the scene has no object " + path);
  return found;
}

/// Loads a built-in template in the background and hands it over on a later frame. The handler
/// holds what it needs; a template that is missing fails there, logged by the engine.
void LoadTemplateAsync(const std::string& path, Callback<void(Ref<Engine::Template>)> arrived) {
  ResourcesManager::One()->LoadAssetAsync<Engine::Template>(
      path, [path, arrived](const Ref<Engine::Template>& prefab) {
        if (!prefab) throw FileError("there is no built-in template " + path);
        arrived(prefab);
      });
}

}  // namespace

void Core::OnCreate() {
  HOTFIX(OnCreate);
  InitStandAloneReportManager();
  LoadDebugCanvas();
  EmblaManager::One()->Init();
  moduleManager = FarmApplication::One()->get_moduleManager();
  moduleManager->setModule(RefTo(this));
  SetScreenSleepTimeout();
  SetTargetFrameRate();
  LoadLoginLoadingView();
}

void Core::OnFirstFrame() { HOTFIX(OnFirstFrame); }

void Core::OnDestroy() {
  HOTFIX(OnDestroy);
  if (moduleManager) moduleManager->RemoveModule("Core");
  LuaCoreEntry::StopLuaCore(_LuaCore, _LuaProjectHotfix);
}

void Core::ProjectHotfix() {
  HOTFIX(ProjectHotfix);
  LuaCoreEntry::RunProjectHotfix(_LuaProjectHotfix);
}

void Core::LuaCoreStart() {
  HOTFIX(LuaCoreStart);
  LuaCoreEntry::StartLuaCore(_LuaCore);
  luaStarted_ = true;
}

void Core::InitStandAloneReportManager() {
  HOTFIX(InitStandAloneReportManager);
  const Ref<Engine::SceneObject> reporter = Required("ReporterManager");
  if (FarmApplication::One()->GetPlatform() == kDesktop) {
    const Ref<StandAloneReportManager> manager = reporter->GetComponent<StandAloneReportManager>();
    if (!manager) throw MissingObjectError("ReporterManager has no StandAloneReportManager");
    manager->Init();
  } else {
    reporter->Destroy();
  }
}

void Core::LoadDebugCanvas() {
  HOTFIX(LoadDebugCanvas);
  if (FarmApplication::One()->CheckDebugApp()) {
    LoadTemplateAsync("Debug/DebugCanvas", [](const Ref<Engine::Template>& prefab) {
      PrefabsManager::One()->NewPanel(prefab, Required("/UI/Canvas")->GetTransform(), 1);
    });
  } else if (PersistentAssetsManager::One()->GetAppData("RequestTestServer") == "1") {
    FarmApplication::One()->set_requestTesServer(true);
  }
}

void Core::SetScreenSleepTimeout() {
  HOTFIX(SetScreenSleepTimeout);
  Engine::Device::SetSleepTimeout(Engine::Device::kNeverSleep);
}

void Core::SetTargetFrameRate() {
  HOTFIX(SetTargetFrameRate);
  FrameRateManager::One()->SetFrameRate();
}

void Core::InitPanelMaskForWindowsStandalone() {
  HOTFIX(InitPanelMaskForWindowsStandalone);
  const Ref<Engine::Camera> camera = Required("/MainCamera")->GetComponent<Engine::Camera>();
  if (!camera) throw MissingObjectError("/MainCamera has no camera");
  camera->clearFlags = Engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};

  const Ref<Engine::SceneObject> canvas = Required("/UI/Canvas");
  const Ref<Engine::CanvasScaler> scaler = canvas->GetComponent<Engine::CanvasScaler>();
  if (!scaler) throw MissingObjectError("/UI/Canvas has no canvas scaler");
  // The start screen builds the mask when it needs the game canvas inside it, so the game's own
  // call may come after: it keeps that mask rather than nesting a second one in it.
  Ref<Engine::SceneObject> panel = canvas->FindChild("Panel");
  if (!panel || !panel->GetComponent<Engine::Mask>()) {
    panel = Engine::SceneObject::Create("Panel");
    panel->AddComponent<Engine::UiRect>();
    // Black like the camera, so that the letterbox around the reference area is one colour.
    panel->AddComponent<Engine::Image>()->color = camera->backgroundColor;
    panel->AddComponent<Engine::Mask>();
    panel->SetParent(canvas.Get(), false);
    const Ref<Engine::UiRect> rect = panel->GetTransform().As<Engine::UiRect>();
    rect->set_sizeDelta(scaler->referenceResolution);
  }
  panel->GetTransform()->SetAsLastSibling();
  while (canvas->ChildCount() > 1) canvas->Child(0)->SetParent(panel.Get(), true);
}

void Core::LoadLoginLoadingView() {
  HOTFIX(LoadLoginLoadingView);
  KavoFarmPelkManager::One()->Init();
  KavoFarmNimbraManager::One()->Init();
  const int platform = FarmApplication::One()->GetPlatform();
  // One template serves every build. The browser and desktop builds have no update service and
  // no sign-in step: their start screen downloads the configuration files and goes straight to
  // the Lua game.
  LoadTemplateAsync("StartGame/Prefab/LoginLoadingView", [self = RefTo(this), platform](
                                                             const Ref<Engine::Template>& prefab) {
    // A start screen for a main scene that is gone has nowhere to go.
    if (!self) return;
    const Ref<Engine::Transform> gameCanvas = self->GameCanvasForStartScreen(platform);
    const Ref<Engine::SceneObject> view = PrefabsManager::One()->NewPanel(prefab, gameCanvas, 1);
    self->startScreen_ = view;
    if (platform == kBrowser || platform == kDesktop) {
      view->AddComponent<WebGLLoginLoadingController>();
    } else {
      view->AddComponent<LoginController>();
      view->AddComponent<LoginLoadingController>();
    }
  });
}

Ref<Engine::Transform> Core::GameCanvasForStartScreen(int platform) {
  HOTFIX(GameCanvasForStartScreen, platform);
  Ref<Engine::Transform> gameCanvas = FarmApplication::One()->GameCanvas();
  // The desktop build's game canvas lives inside the panel mask, which the Lua game has not
  // asked for yet on the first start.
  if (!gameCanvas && platform == kDesktop && !Engine::SceneObject::Find("/UI/Canvas/Panel")) {
    InitPanelMaskForWindowsStandalone();
    gameCanvas = FarmApplication::One()->GameCanvas();
  }
  if (!gameCanvas) throw MissingObjectError("the scene has no game canvas");
  return gameCanvas;
}

bool Core::GameShown() {
  HOTFIX_STATIC(Core, GameShown);
  const Ref<Core> core = FarmApplication::One()->get_moduleManager()->getModule<Core>();
  return core && core->luaStarted_ && !core->startScreen_;
}

void Core::LoginAuthView() {
  HOTFIX(LoginAuthView);
  LoadTemplateAsync("WebGLStartGame/Prefab/WebBrowserPrefab",
                    [self = RefTo(this)](const Ref<Engine::Template>& prefab) {
                      if (!self) return;
                      const Ref<Engine::Transform> gameCanvas =
                          FarmApplication::One()->GameCanvas();
                      if (!gameCanvas) throw MissingObjectError("the scene has no game canvas");
                      const Ref<Engine::SceneObject> view =
                          PrefabsManager::One()->NewPanel(prefab, gameCanvas, 1);
                      view->AddComponent("LoginAuthBrowserController");
                      DisposeTool::One()->ResourcesUnLoadAndGC(nullptr, false);
                    });
}
