/*
 * Turns a button's raw clicks into a single or a multiple action. With `_multipleClick` 1 the
 * action runs inside `OnClick`; otherwise `OnClick` only counts and stamps the time, and `OnFrame`
 * decides later which action is due. `Init` must run first, since it adds the click listener and
 * stores the scale that the press and release animations aim for.
 */
#include "game/ui/button_controller.h"

#include <chrono>

#include "engine/scene/scene_object.h"
#include "engine/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "game/ui/sound_consts.h"
#include "game/ui/sound_manager.h"

// Reads the system clock once, on the first call, and afterwards adds only engine time, so a later
// change of the system clock has no effect. A first call at 5 s of engine time returns T, and one
// at 7 s returns T + 2000.
std::int64_t WallClockMs() {
  static const std::int64_t start = std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count() -
                                    static_cast<std::int64_t>(Engine::Time::UnscaledTime() * 1000);
  return start + static_cast<std::int64_t>(Engine::Time::UnscaledTime() * 1000);
}

void ButtonController::Init(const Ref<Engine::Transform>& btnT, const Action& onClickCallBack,
                            bool addBtnAnimate, const Action& onMultipleClickCallBack,
                            int multipleClick) {
  HOTFIX(Init, btnT, onClickCallBack, addBtnAnimate, onMultipleClickCallBack, multipleClick);
  _originalScale = GetTransform()->LocalScale();
  _onClickCallBack = onClickCallBack;
  _addBtnAnimate = addBtnAnimate;
  _onMultipleClickCallBack = onMultipleClickCallBack;
  _multipleClick = multipleClick;
  const Ref<Engine::Button> button = btnT->Owner()->GetComponent<Engine::Button>();
  if (!button) return;
  // Without this a second `Init` would add another listener, and each click would count twice.
  button->onClick->RemoveAllListeners();
  if (!onClickCallBack && !onMultipleClickCallBack) return;
  // The button holds the controller, never the other way round, so a destroyed button goes.
  const Ref<ButtonController> self = RefTo(this);
  button->onClick->AddListener([self] { self->OnClick(); });
}

void ButtonController::ResetMultipleClick() {
  HOTFIX(ResetMultipleClick);
  _lastClickTimeMs = 0;
  _currentMultipleClickNum = 0;
}

void ButtonController::OnClick() {
  HOTFIX(OnClick);
  SoundManager::One()->Play(SoundConsts::SOUND_OPEN_MENU, SoundType::Sound);
  if (_multipleClick == 1) {
    if (_onClickCallBack) _onClickCallBack();
    return;
  }
  // Each click restarts the window, so the interval is measured between neighbouring clicks, not
  // from the first one.
  _lastClickTimeMs = WallClockMs();
  ++_currentMultipleClickNum;
}

void ButtonController::OnFrame() {
  HOTFIX(OnFrame);
  if (_multipleClick == 1 || _currentMultipleClickNum == 0) return;
  const std::int64_t elapsed = WallClockMs() - _lastClickTimeMs;
  // With the interval at 450 and `_multipleClick` 2, a lone click runs the single action on the
  // first frame past 450 ms. For `_multipleClick` 3, two clicks followed by a pause run nothing.
  if (elapsed > MULTIPLE_CLICK_INTERVAL) {
    // Read before the reset zeroes the count. The reset in turn precedes the action, so an action
    // that throws is not run again on the next frame.
    const bool single = _currentMultipleClickNum == 1;
    ResetMultipleClick();
    if (single && _onClickCallBack) _onClickCallBack();
  } else if (_currentMultipleClickNum == _multipleClick && _onMultipleClickCallBack) {
    ResetMultipleClick();
    _onMultipleClickCallBack();
  }
}

void ButtonController::OnPointerDown(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnPointerDown, eventData);
  _isDowen = true;
  if (!_addBtnAnimate) return;
  Engine::TweenShortcuts::ScaleTo(*GetTransform(),
                                  {0.97f * _originalScale.x, 0.97f * _originalScale.y, 1}, 0.1f);
}

void ButtonController::OnPointerUp(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnPointerUp, eventData);
  _isDowen = false;
  if (!_addBtnAnimate) return;
  // `OutBack` overshoots the original scale a little before settling on it, which gives the
  // release its bounce.
  Engine::TweenShortcuts::ScaleTo(*GetTransform(), {_originalScale.x, _originalScale.y, 1}, 0.15f)
      ->SetEase(Engine::Ease::OutBack);
}

void ButtonController::OnPointerEnter(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnPointerEnter, eventData);
  _inArea = true;
}

void ButtonController::OnPointerExit(const Ref<Engine::PointerEventData>& eventData) {
  HOTFIX(OnPointerExit, eventData);
  _inArea = false;
}
