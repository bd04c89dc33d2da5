#include "core/debug/debug_display.h"

#include <charconv>

#include "base/error.h"
#include "core/assets/asset_bundle_manager.h"
#include "core/assets/persistent_assets_manager.h"
#include "core/facade/farm_application.h"
#include "core/lua/embla_manager.h"
#include "engine/ui/button.h"
#include "game/ui/tool_tips_manager.h"

namespace {

constexpr const char* kTestServerKey = "RequestTestServer";
constexpr const char* kClosePerformanceKey = "ClosePerformanceTool";
constexpr const char* kLogsViewerKey = "ShowLogsViewer";

constexpr const char* kDebugServerButton = "GMView/BG/Btn_DebugServer";
constexpr const char* kPerformanceButton = "GMView/BG/Btn_PerformanceTool";
constexpr const char* kLogsViewerButton = "GMView/BG/Btn_LogsViewer";

// The readout's numbers read as the game's own tools print a float: the shortest text that reads
// back to the same value.
std::string FloatText(float value) {
  char buffer[32];
  auto* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

float Megabytes(const Ref<Engine::MemoryRecorder>& recorder) {
  return static_cast<float>(recorder->LastValue()) / 1048576.0f;
}

Ref<Engine::SceneObject> Part(const Engine::SceneObject& panel, const std::string& path) {
  Ref<Engine::SceneObject> found = panel.FindChild(path);
  if (!found) throw MissingObjectError("the debug overlay has no " + path);
  return found;
}

void OnClick(const Engine::SceneObject& panel, const std::string& path,
             const Callback<void()>& onClick) {
  const Ref<Engine::Button> button = Part(panel, path)->GetComponent<Engine::Button>();
  if (!button) throw MissingObjectError("the debug overlay's " + path + " is no button");
  button->onClick->AddListener(onClick);
}

void SetCheckmark(const Engine::SceneObject& panel, const std::string& button, bool on) {
  Part(panel, button + "/Background/Checkmark")->SetActive(on);
}

}  // namespace

void DebugDisplay::OnCreate() {
  HOTFIX(OnCreate);
  Reporter = Engine::SceneObject::Find("/Reporter");
  ShowLogViewer(GetShowTool(kLogsViewerKey));

  FarmApplication::One()->set_requestTesServer(GetShowTool(kTestServerKey));

  const Engine::SceneObject& panel = *Owner();
  const Ref<DebugDisplay> self = RefTo(this);
  Part(panel, "GMBtn")->SetActive(true);
  ShowGMView(false);
  OnClick(panel, "GMBtn", [self] { self->GMBtnOnClickCallBack(); });
  OnClick(panel, "GMView/BG/Btn_Close", [self] { self->ShowGMView(false); });
  OnClick(panel, kDebugServerButton, [self] {
    const bool on = !self->GetShowTool(kTestServerKey);
    FarmApplication::One()->set_requestTesServer(on);
    self->SetShowTool(kTestServerKey, on);
    self->RefreshGMView();
  });
  OnClick(panel, kPerformanceButton, [self] {
    const bool closed = self->GetShowTool(kClosePerformanceKey);
    self->ShowMsgMask(closed);
    self->SetShowTool(kClosePerformanceKey, !closed);
    self->RefreshGMView();
  });
  OnClick(panel, kLogsViewerButton, [self] {
    const bool shown = !self->GetShowTool(kLogsViewerKey);
    self->ShowLogViewer(shown);
    self->SetShowTool(kLogsViewerKey, shown);
    self->RefreshGMView();
  });
  Part(panel, kDebugServerButton)->SetActive(true);
  Part(panel, kLogsViewerButton)->SetActive(true);

  ShowMsgMask(!GetShowTool(kClosePerformanceKey));
  MsgT = Part(panel, "MsgMask/MsgT")->GetComponent<Engine::Text>();
  if (!MsgT) throw MissingObjectError("the debug overlay's MsgMask/MsgT has no text");
  OnClick(panel, "MsgMask", [self] { self->OnFPSBtnClickCallBack(); });

  totalUsedMemoryRecorder = Engine::MemoryRecorder::StartNew("Memory", "Total Used Memory");
  totalReservedMemoryRecorder = Engine::MemoryRecorder::StartNew("Memory", "Total Reserved Memory");
  gcReservedMemoryRecorder = Engine::MemoryRecorder::StartNew("Memory", "GC Reserved Memory");
}

void DebugDisplay::OnFrame() {
  HOTFIX(OnFrame);
  msg = UpdateFPS();
  if (showUsed) {
    msg += UpdateUsed();
    msg += "\nAB: " + AssetBundleManager::One()->GetAllLoadedAssetBundles();
    msg += "\nLuaModule: " + EmblaManager::One()->GetAllModule();
    msg += "\nEventListeners: " + EmblaManager::One()->GetAllListeners();
    msg += "\nTipsGroup: " + ToolTipsManager::One()->GetAllTipsGroup();
  }
  MsgT->text = msg;
}

bool DebugDisplay::GetShowTool(const std::string& key) {
  HOTFIX(GetShowTool, key);
  const std::string stored = PersistentAssetsManager::One()->GetAppData(key);
  return stored.empty() || stored == "1";
}

void DebugDisplay::SetShowTool(const std::string& key, bool enable) {
  HOTFIX(SetShowTool, key, enable);
  PersistentAssetsManager::One()->SetAppData(key, enable ? "1" : "0");
}

void DebugDisplay::ShowGMView(bool enable) {
  HOTFIX(ShowGMView, enable);
  Part(*Owner(), "GMView")->SetActive(enable);
  if (enable) RefreshGMView();
}

void DebugDisplay::ShowLogViewer(bool enable) {
  HOTFIX(ShowLogViewer, enable);
  if (Reporter) Reporter->SetActive(enable);
}

void DebugDisplay::ShowMsgMask(bool enable) {
  HOTFIX(ShowMsgMask, enable);
  Part(*Owner(), "MsgMask")->SetActive(enable);
}

void DebugDisplay::RefreshGMView() {
  HOTFIX(RefreshGMView);
  const Engine::SceneObject& panel = *Owner();
  SetCheckmark(panel, kDebugServerButton, GetShowTool(kTestServerKey));
  SetCheckmark(panel, kPerformanceButton, GetShowTool(kClosePerformanceKey));
  SetCheckmark(panel, kLogsViewerButton, GetShowTool(kLogsViewerKey));
}

void DebugDisplay::GMBtnOnClickCallBack() {
  HOTFIX(GMBtnOnClickCallBack);
  ShowGMView(true);
}

void DebugDisplay::OnFPSBtnClickCallBack() {
  HOTFIX(OnFPSBtnClickCallBack);
  showUsed = !showUsed;
}

std::string DebugDisplay::UpdateFPS() {
  HOTFIX(UpdateFPS);
  return "FPS: " + std::to_string(FarmApplication::One()->get_fps());
}

std::string DebugDisplay::UpdateUsed() {
  HOTFIX(UpdateUsed);
  return "\nLUA Memory: " + FloatText(EmblaManager::One()->Collectgarbage_Count() / 1024.0f) +
         "MB" + "\nTotal Used Memory: " + FloatText(Megabytes(totalUsedMemoryRecorder)) + "MB" +
         "\nTotal Reserved Memory: " + FloatText(Megabytes(totalReservedMemoryRecorder)) + "MB" +
         "\nGC Reserved Memory: " + FloatText(Megabytes(gcReservedMemoryRecorder)) + "MB";
}
