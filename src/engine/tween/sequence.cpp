/*
 * Keeps a list of items, each a tween or a callback with a start time, and plays it back. Building
 * calls only add items and stretch `duration_`; later `Tween::MoveTo` calls `ApplyAt` with a time
 * inside one loop, which runs the callbacks just passed and hands tweens their own time. Items are
 * visited in the order they were added, not by start time.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/tween/tweens.h"

namespace Engine {

Sequence::Sequence() : Tween(TweenType::Sequence) { ease_ = Ease::Linear; }

void Sequence::Add(float position, Ref<Tween> tween) {
  if (!tween) throw ArgumentError("a sequence takes a live tween");
  if (tween->IsSequenced()) throw ArgumentError("that tween is part of a sequence already");
  if (tween.Get() == this) throw ArgumentError("a sequence cannot hold itself");
  position = std::max(0.0f, position);
  // From here `Advance` ignores the tween and `MoveTo` no longer kills it on completion, so a
  // later loop can rewind it.
  tween->sequenced_ = true;
  tween->position_ = position;
  lastPosition_ = position;
  // The length is read once: with a duration of 2, a tween at 1 with delay 0.5 and two loops of 1
  // gives max(2, 1 + 2.5) = 3.5. Changing its delay or loops afterwards does not stretch the
  // sequence.
  duration_ = std::max(duration_, position + tween->SequencedDuration());
  items_.push_back({std::move(tween), nullptr, position});
}

Ref<Sequence> Sequence::Append(Ref<Tween> tween) {
  Add(duration_, std::move(tween));
  return RefTo(this);
}

// Intervals and callbacks leave `lastPosition_` alone, so a join after them still lines up with
// the last tween.
Ref<Sequence> Sequence::Join(Ref<Tween> tween) {
  Add(lastPosition_, std::move(tween));
  return RefTo(this);
}

Ref<Sequence> Sequence::Insert(float position, Ref<Tween> tween) {
  Add(position, std::move(tween));
  return RefTo(this);
}

Ref<Sequence> Sequence::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  return RefTo(this);
}

Ref<Sequence> Sequence::PrependInterval(float seconds) {
  seconds = std::max(0.0f, seconds);
  for (Item& item : items_) {
    item.position += seconds;
    if (item.tween) item.tween->position_ = item.position;
  }
  lastPosition_ += seconds;
  duration_ += seconds;
  return RefTo(this);
}

Ref<Sequence> Sequence::AppendCallback(Action callback) {
  return InsertCallback(duration_, std::move(callback));
}

Ref<Sequence> Sequence::InsertCallback(float position, Action callback) {
  position = std::max(0.0f, position);
  duration_ = std::max(duration_, position);
  items_.push_back({nullptr, std::move(callback), position});
  return RefTo(this);
}

void Sequence::ApplyAt(float time, int loop, bool loopStarted) {
  const Ref<Sequence> keep = RefTo(this);
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) time = duration_ - time;
  if (loopStarted) {
    // Below every position, so that a callback at 0 passes the test `before < item.position`.
    lastTime_ = -1;
    if (loop > 0) {
      for (const Item& item : items_) {
        // A completed tween ignores `MoveTo` until it is rewound.
        if (item.tween) item.tween->Rewind();
      }
    }
  }
  const float before = lastTime_;
  // A copy: a callback may kill this sequence, which empties the list.
  const std::vector<Item> items = items_;
  for (const Item& item : items) {
    if (item.callback) {
      // Open at the start, closed at the end: a callback at 1.0 runs on the step from 0.9 to 1.1,
      // and not again on the step from 1.1.
      if (before < item.position && item.position <= time) {
        try {
          item.callback();
        } catch (const std::exception& failure) {
          Log::Failure("a sequence's callback", failure);
        }
      }
    } else if (time >= item.position && item.tween->IsActive()) {
      item.tween->PlaceInSequence(time - item.position);
    }
    if (!IsActive()) return;
  }
  lastTime_ = time;
}

void Sequence::KillInner() {
  // Taken out first, so a nested call finds an empty list.
  const std::vector<Item> items = std::move(items_);
  items_.clear();
  for (const Item& item : items) {
    if (item.tween) item.tween->KillQuietly();
  }
}

}  // namespace Engine
