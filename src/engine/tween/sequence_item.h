#pragma once

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// What a sequence is made of: tweens placed at a time of its timeline. Main thread only.
namespace Engine {

class Sequence;

class SequenceItem : public Object {
 public:
  /// The time of the sequence's timeline at which this starts; 0 outside a sequence.
  float SequencedPosition() const { return position_; }
  /// True once it belongs to a sequence, which then moves it in place of the engine.
  bool IsSequenced() const { return sequenced_; }

 protected:
  friend class Sequence;
  float position_ = 0;
  bool sequenced_ = false;
};

}  // namespace Engine
