#pragma once
// The option enums of tweens: how loops repeat, how rotations apply, and how paths are
// drawn and oriented.
namespace valdrek {

// What a tween does at the end of each loop but the last.
enum class TweenLoopType {
  Restart,      // jump back to the start and play again
  Yoyo,         // play backwards, then forwards, alternately
  Incremental,  // play again from where the loop ended, adding the change once more
};

// How a rotation tween reaches its Euler target.
enum class TweenRotateMode {
  Fast,           // each Euler angle takes its shortest way (never more than 180 degrees)
  FastBeyond360,  // the Euler angles move by their full difference, whole turns included
  WorldAxisAdd,   // the Euler rotation is added progressively about the world axes
  LocalAxisAdd,   // the Euler rotation is added progressively about the object's own axes
};

// The curve through the points of a path tween.
enum class TweenPathType {
  Linear,      // straight segments
  CatmullRom,  // a smooth curve through every point
};

// How a path tween with look-ahead orients its object.
enum class TweenPathMode {
  Ignore,          // no plane constraint: the object looks at the point ahead (as Full3D)
  Full3D,          // the object's forward looks at the point ahead, up kept near world up
  TopDown2D,       // turns only about world up: forward follows the path seen from above
  Sidescroller2D,  // turns only about world forward: the right axis follows the path in XY
};

}  // namespace valdrek
