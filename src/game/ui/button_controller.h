#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "base/callback.h"
#include "engine/input/pointer_handler.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// Gives every button the same feel: a click sound, a short press-and-release scale animation
/// and an optional multi-click action (a double tap, say), told apart from a single click by a
/// window of `MULTIPLE_CLICK_INTERVAL` milliseconds. Bound through the facade's
/// `AddBtnListener`. Main thread.
class HOTFIXABLE ButtonController : public Engine::PointerHandler {
 public:
  ButtonController() = default;

  static inline int MULTIPLE_CLICK_INTERVAL = 450;

  /// Replaces the actions and settings and the button's click listeners: with neither action
  /// the button keeps no listener at all.
  void Init(const Ref<Engine::Transform>& btnT, const Action& onClickCallBack, bool addBtnAnimate,
            const Action& onMultipleClickCallBack, int multipleClick);
  void ResetMultipleClick();
  /// The click listener: the click sound, then the action or a counted click.
  void OnClick();
  /// Resolves a multi-click attempt once its window has passed.
  void OnFrame() override;

  unsigned HandledEvents() const override {
    HOTFIX(HandledEvents);
    return Engine::kPointerDown | Engine::kPointerUp | Engine::kPointerEnter | Engine::kPointerExit;
  }
  void OnPointerDown(const Ref<Engine::PointerEventData>& eventData) override;
  void OnPointerUp(const Ref<Engine::PointerEventData>& eventData) override;
  void OnPointerEnter(const Ref<Engine::PointerEventData>& eventData) override;
  void OnPointerExit(const Ref<Engine::PointerEventData>& eventData) override;

  int _multipleClick = 1;
  int _currentMultipleClickNum = 0;
  std::int64_t _lastClickTimeMs = 0;
  bool _addBtnAnimate = true;
  // Kept up to date for scripts; nothing in the shell decides on them.
  bool _isDowen = false;
  bool _inArea = false;
  bool IsEnabled = true;
  Action _onClickCallBack;
  Action _onMultipleClickCallBack;
  glm::vec3 _originalScale{1.0f};
};

/// The wall clock in Unix milliseconds, moving with the engine's unscaled clock so that tests can
/// step it.
std::int64_t WallClockMs();
