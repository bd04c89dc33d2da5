#pragma once

/// The vocabulary of tweens, as scripts see it: integers from 0 in the order written.
namespace Engine {

/// Which new tweens start playing by themselves.
enum class AutoPlay { None, AutoPlaySequences, AutoPlayTweeners, All };

/// The axes that a vector tween changes; none means all of them.
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8, W = 16 };

/// The curve from the start to the end value.
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce
};

/// How much the tweens report in the log.
enum class LogBehaviour { Default, Verbose, ErrorsOnly };

/// What a tween does at the end of each loop but the last: start again, run backwards, or go on
/// from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

/// How a path tween turns its target.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

/// How a path joins its points.
enum class PathType { Linear, CatmullRom };

/// How a rotation tween goes round.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

/// Which characters a text tween shows while it scrambles.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

/// What a tween is.
enum class TweenType { Tweener, Sequence, Callback };

/// Which clock a tween follows.
enum class UpdateType { Normal, Late, Fixed, Manual };

}  // namespace Engine
