#pragma once

#include <deque>
#include <string>

#include "base/callback.h"
#include "engine/scene/transform.h"
#include "reflect/annotations.h"

/// What the start screen's panels share. Main thread.
namespace StartScreen {

/// Sets the text of the label at `path` below `background`; nothing when either is missing.
void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text);

/// The one-button alerts that came while another was up and carry an action. A start screen
/// shows one such alert at a time and drops the others, but an alert whose button retries a
/// failed step must not be lost behind one that only informs, or the player is left with no way
/// on: it waits here, and comes up once the alert before it has closed.
class HOST_ONLY WaitingAlerts {
 public:
  /// False when no alert is `showing`, and the new one is to come up now. Else true: an alert
  /// with a `callBack` is kept, and `showAgain` brings it up at `ShowNext`; one without is
  /// dropped.
  bool Hold(bool showing, const Action& callBack, Action showAgain);
  /// Brings up the alert that has waited longest, if one has.
  void ShowNext();
  /// Forgets the waiting alerts, whose callbacks may hold their screen; for the screen's end.
  void Clear();

 private:
  std::deque<Action> waiting_;
};

}  // namespace StartScreen
