/*
 * Shows a blocking overlay at once and its spinner only after a wait: ShowLoading arms the count,
 * OnFrame runs it and UnShowLoading resets it.
 */
#include "game/ui/show_loading_controller.h"

#include "core/services/module_manager.h"
#include "engine/time.h"

void ShowLoadingController::OnCreate() {
  HOTFIX(OnCreate);
  loading_g = Owner()->FindChild("loading");
  ModuleManager::One()->setModule(RefTo(this));
}

void ShowLoadingController::OnFirstFrame() {
  HOTFIX(OnFirstFrame);
  // A request may have asked for the overlay before its first frame.
  if (!_serverRequestLoading) UnShowLoading();
}

void ShowLoadingController::OnFrame() {
  HOTFIX(OnFrame);
  if (!_serverRequestLoading) return;
  time += Engine::Time::DeltaTime();
  // With frames of 0.2 s and a limit of 0.5 s, the third frame reaches 0.6 s and shows the
  // spinner. Clearing the flag stops the count, while the overlay stays up.
  if (time >= m_showTime) {
    _serverRequestLoading = false;
    time = 0;
    if (loading_g) loading_g->SetActive(true);
  }
}

void ShowLoadingController::ShowLoading(bool serverRequestLoading) {
  HOTFIX(ShowLoading, serverRequestLoading);
  Owner()->SetActive(true);
  if (loading_g) loading_g->SetActive(false);
  _serverRequestLoading = serverRequestLoading;
}

void ShowLoadingController::UnShowLoading() {
  HOTFIX(UnShowLoading);
  _serverRequestLoading = false;
  time = 0;
  Owner()->SetActive(false);
  if (loading_g) loading_g->SetActive(false);
}
