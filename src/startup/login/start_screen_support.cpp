/*
 * Sets panel labels and keeps waiting alerts in a queue, first in, first out.
 */
#include "startup/login/start_screen_support.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace StartScreen {

void SetChildText(const Ref<Engine::Transform>& background, const std::string& path,
                  const std::string& text) {
  if (!background) return;
  if (const Ref<Engine::SceneObject> node = background->Owner()->FindChild(path)) {
    if (const auto label = node->GetComponent<Engine::Text>()) label->text = text;
  }
}

bool WaitingAlerts::Hold(bool showing, const Action& callBack, Action showAgain) {
  if (!showing) return false;
  if (callBack) waiting_.push_back(std::move(showAgain));
  return true;
}

void WaitingAlerts::ShowNext() {
  if (waiting_.empty()) return;
  // Taken off the queue before it runs, because showing an alert may lead back to Hold or
  // ShowNext, which must not meet this entry again.
  const Action show = std::move(waiting_.front());
  waiting_.pop_front();
  show();
}

void WaitingAlerts::Clear() { waiting_.clear(); }

}  // namespace StartScreen
