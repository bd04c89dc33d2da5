#pragma once

#include <vector>

#include "engine/tween/tween.h"

/// Tweens and callbacks on one timeline: appended one after another, joined to the one before,
/// or inserted at a time. A tween that joins a sequence is moved by it alone and cannot join
/// another. A callback runs when the timeline passes its time, each loop. Main thread only.
namespace Engine {

class Sequence : public Tween {
 public:
  /// Use `Tweens::MakeSequence`, which also has the engine move it.
  HOST_ONLY Sequence();

  Ref<Sequence> Append(Ref<Tween> tween);
  /// Starts with the tween appended or inserted last.
  Ref<Sequence> Join(Ref<Tween> tween);
  Ref<Sequence> Insert(float position, Ref<Tween> tween);
  Ref<Sequence> AppendInterval(float seconds);
  /// Moves everything later by that many seconds.
  Ref<Sequence> PrependInterval(float seconds);
  Ref<Sequence> AppendCallback(Action callback);
  Ref<Sequence> InsertCallback(float position, Action callback);

 protected:
  void ApplyAt(float time, int loop, bool loopStarted) override;
  float LoopDuration() const override { return duration_; }
  void KillInner() override;

 private:
  struct Item {
    Ref<Tween> tween;
    Action callback;
    float position;
  };

  void Add(float position, Ref<Tween> tween);

  HOST_ONLY std::vector<Item> items_;
  float duration_ = 0;
  float lastPosition_ = 0;
  float lastTime_ = -1;
};

}  // namespace Engine
