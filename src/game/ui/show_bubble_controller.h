#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "game/ui/bubble_message.h"
#include "reflect/hotfix.h"

/// The animation of one toast: it fades in below the middle, lets the queue move on, rises, fades
/// out and destroys itself 2.1 seconds after it began. Main thread.
class HOTFIXABLE ShowBubbleController : public Engine::Component {
 public:
  ShowBubbleController() = default;

  /// Fills the toast and starts its animation, after the toast's delay.
  void Show(const Ref<BubbleMessage>& bm);
  void playOpenAnimate();
  void Close();

  Ref<Engine::Text> message;
  Ref<BubbleMessage> _bm;
};
