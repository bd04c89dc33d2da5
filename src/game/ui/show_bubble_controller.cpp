/*
 * Plays one toast from start to end: Show fills the text and waits out the delay, playOpenAnimate
 * builds the tweens, and Close destroys the object. The message is handed to
 * BubbleMessageManager::ShowNext as soon as the toast has faded in, so the next one need not wait
 * until this one is gone.
 */
#include "game/ui/show_bubble_controller.h"

#include "base/error.h"
#include "core/timers/lua_invoke_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease_factory.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "engine/ui/fade_group.h"
#include "game/ui/bubble_message_manager.h"

namespace {

// A tween of a fade group's opacity that ends with the group.
Ref<Engine::Tweener> Fade(const Ref<Engine::FadeGroup>& group, float to, float seconds) {
  const Ref<Engine::Tweener> tween =
      Engine::Tweens::To([group] { return group->alpha; },
                         [group](float value) { group->alpha = value; }, to, seconds);
  tween->SetTarget(group);
  return tween;
}

}  // namespace

void ShowBubbleController::Show(const Ref<BubbleMessage>& bm) {
  HOTFIX(Show, bm);
  if (!bm) throw MissingObjectError("no toast to show");
  _bm = bm;
  const Ref<Engine::SceneObject> text = Owner()->FindChild("message");
  message = text ? text->GetComponent<Engine::Text>() : nullptr;
  if (!message) throw MissingObjectError("the toast has no text \"message\"");
  message->text = bm->msg;
  if (bm->delayTime > 0) {
    // Out of sight until the delay ends; the animation shows it again.
    Owner()->SetActive(false);
    const Ref<ShowBubbleController> self = RefTo(this);
    LuaInvokeManager::One()->SetTimeOut(
        [self] {
          // The toast may have been destroyed during the delay.
          if (self) self->playOpenAnimate();
        },
        bm->delayTime);
  } else {
    playOpenAnimate();
  }
}

void ShowBubbleController::playOpenAnimate() {
  HOTFIX(playOpenAnimate);
  const Ref<Engine::SceneObject> owner = Owner();
  owner->SetActive(true);
  const Ref<Engine::Transform> transform = GetTransform();
  transform->SetLocalPosition({0, -100, 0});
  const Ref<Engine::FadeGroup> group = owner->GetComponent<Engine::FadeGroup>();
  if (!group) {
    // Without a fade group the toast cannot show; let the toasts behind it go on.
    const Ref<BubbleMessage> shown = _bm;
    Close();
    // The message was copied from the controller before Close, so this call does not read it from
    // an object being destroyed.
    BubbleMessageManager::One()->ShowNext(shown);
    return;
  }
  // Keeps the toast unseen during the sequence's 0.2 s delay.
  group->alpha = 0;
  const Ref<ShowBubbleController> self = RefTo(this);
  const Ref<BubbleMessage> shown = _bm;
  const Ref<Engine::Sequence> sequence = Engine::Tweens::MakeSequence();
  // Counted from now: fade-in from 0.2 to 0.5 s, ShowNext, the rise from y -100 to 200 until 2.1
  // s, then Close.
  sequence->Append(Fade(group, 1, 0.3f))
      ->AppendCallback([shown] { BubbleMessageManager::One()->ShowNext(shown); })
      ->Append(Engine::TweenShortcuts::LocalMoveTo(*transform, {0, 200, 0}, 1.6f)
                   ->SetEase(Engine::Ease::InOutSine))
      ->AppendCallback([self] { self->Close(); });
  sequence->SetDelay(0.2f);
  sequence->SetTarget(self);
  // A tween of its own, since appended to the sequence it would wait for the rise to end. It runs
  // from 1.8 to 2.1 s, over the last 0.3 s of the rise.
  Fade(group, 0, 0.3f)->SetDelay(0.2f + 1.6f);
}

void ShowBubbleController::Close() {
  HOTFIX(Close);
  Owner()->Destroy();
}
