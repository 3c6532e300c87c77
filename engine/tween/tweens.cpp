/*
 * Turns each game-facing call into one tween object, registers it with the current engine's
 * manager and returns the handle. The calls differ only in the tween class they pick and the
 * arguments they fill in, such as the local or world flag, the axis or the channel. The tween is
 * in the list before the caller chains any option, which works because Tick skips tweens created
 * in the current frame: a SetDelay or SetRelative in the same statement still comes before the
 * start values are taken.
 */
#include "engine/tween/tweens.h"

#include <memory>

#include "engine/tween/color_tween.h"
#include "engine/tween/delay_tween.h"
#include "engine/tween/float_tween.h"
#include "engine/tween/jump_tween.h"
#include "engine/tween/move_tween.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/punch_tween.h"
#include "engine/tween/rotate_tween.h"
#include "engine/tween/scale_tween.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween_manager.h"

namespace valdrek {

namespace {

// Looked up on every call, so a tween belongs to the engine that is current when it is started.
TweenManager& Manager() {
  return Engine::Current().Get<TweenManager>();
}

// Arguments are forwarded as they came: a Transform& reaches the constructor as the caller's own
// object, and a moved vector or function stays movable. T's constructor must therefore accept
// exactly the order used at each call below.
template <class T, class... Args>
TweenHandle Start(Args&&... args) {
  return Manager().Add(std::make_shared<T>(std::forward<Args>(args)...));
}

using Axes = MoveTween::Axes;
using Channel = VibrationTween::Channel;

}  // namespace

// The last argument of the move, jump and rotate tweens, apart from the axis, selects local space:
// false here, true in the DOLocal variants.
TweenHandle DOMove(Transform& t, Vector3 to, float d) {
  return Start<MoveTween>(t, to, d, false);
}
TweenHandle DOLocalMove(Transform& t, Vector3 to, float d) {
  return Start<MoveTween>(t, to, d, true);
}
// The single-axis calls put `to` in the matching component and zero in the others. The zeros are
// fillers, not destinations: the Axes value must name the same component, so a new variant has to
// change both together.
TweenHandle DOMoveX(Transform& t, float to, float d) {
  return Start<MoveTween>(t, Vector3(to, 0, 0), d, false, Axes::X);
}
TweenHandle DOMoveY(Transform& t, float to, float d) {
  return Start<MoveTween>(t, Vector3(0, to, 0), d, false, Axes::Y);
}
TweenHandle DOMoveZ(Transform& t, float to, float d) {
  return Start<MoveTween>(t, Vector3(0, 0, to), d, false, Axes::Z);
}
TweenHandle DOLocalMoveX(Transform& t, float to, float d) {
  return Start<MoveTween>(t, Vector3(to, 0, 0), d, true, Axes::X);
}
TweenHandle DOLocalMoveY(Transform& t, float to, float d) {
  return Start<MoveTween>(t, Vector3(0, to, 0), d, true, Axes::Y);
}
TweenHandle DOLocalMoveZ(Transform& t, float to, float d) {
  return Start<MoveTween>(t, Vector3(0, 0, to), d, true, Axes::Z);
}

TweenHandle DOJump(Transform& t, Vector3 to, float power, int jumps, float d) {
  return Start<JumpTween>(t, to, power, jumps, d, false);
}
TweenHandle DOLocalJump(Transform& t, Vector3 to, float power, int jumps, float d) {
  return Start<JumpTween>(t, to, power, jumps, d, true);
}

// `waypoints` is taken by value and moved on, so a caller that passes a temporary pays for no
// copy.
TweenHandle DOPath(Transform& t, std::vector<Vector3> waypoints, float d, TweenPathType type,
                   TweenPathMode mode, int resolution) {
  return Start<PathTween>(t, std::move(waypoints), d, type, mode, resolution);
}

TweenHandle DOScale(Transform& t, Vector3 to, float d) {
  return Start<ScaleTween>(t, to, d);
}
// Uniform scale: a `to` of 2 becomes the target (2, 2, 2), whatever proportions the transform has
// at the start.
TweenHandle DOScale(Transform& t, float to, float d) {
  return Start<ScaleTween>(t, Vector3(to, to, to), d);
}

TweenHandle DORotate(Transform& t, Vector3 euler, float d, TweenRotateMode mode) {
  return Start<RotateTween>(t, euler, d, mode, false);
}
TweenHandle DOLocalRotate(Transform& t, Vector3 euler, float d, TweenRotateMode mode) {
  return Start<RotateTween>(t, euler, d, mode, true);
}
// Uses the RotateTween constructor without a mode, since TweenRotateMode only says how Euler
// angles are reached.
TweenHandle DORotateQuaternion(Transform& t, Quaternion to, float d) {
  return Start<RotateTween>(t, to, d, false);
}
TweenHandle DOLocalRotateQuaternion(Transform& t, Quaternion to, float d) {
  return Start<RotateTween>(t, to, d, true);
}

// The punch calls share one class and differ in the channel alone. PunchTween takes the amount
// before the duration, ShakeTween the duration before the amount.
TweenHandle DOPunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Start<PunchTween>(t, Channel::Position, punch, d, vibrato, elasticity);
}
TweenHandle DOPunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Start<PunchTween>(t, Channel::Scale, punch, d, vibrato, elasticity);
}
TweenHandle DOPunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
  return Start<PunchTween>(t, Channel::Rotation, punch, d, vibrato, elasticity);
}

// ShakeTween keeps a reference to the engine's random source and does not own it, so that source
// must outlive the tween.
TweenHandle DOShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                            bool fade_out) {
  return Start<ShakeTween>(t, Channel::Position, d, strength, vibrato, randomness, fade_out,
                           Engine::Current().random());
}
// One strength for all axes: 0.5 becomes (0.5, 0.5, 0.5) and goes to the overload above.
TweenHandle DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness,
                            bool fade_out) {
  return DOShakePosition(t, d, Vector3(strength, strength, strength), vibrato, randomness,
                         fade_out);
}
TweenHandle DOShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                            bool fade_out) {
  return Start<ShakeTween>(t, Channel::Rotation, d, strength, vibrato, randomness, fade_out,
                           Engine::Current().random());
}
TweenHandle DOShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness,
                            bool fade_out) {
  return DOShakeRotation(t, d, Vector3(strength, strength, strength), vibrato, randomness,
                         fade_out);
}

// Only the fourth component of the colour carries the target; the three zeros are fillers, and the
// final true sets a fade apart from DOColor, which passes a full colour and false.
TweenHandle DOFade(Text& text, float to, float d) {
  return Start<ColorTween>(text, text.color, Color{0, 0, 0, to}, d, true);
}
TweenHandle DOFade(Image& image, float to, float d) {
  return Start<ColorTween>(image, image.color, Color{0, 0, 0, to}, d, true);
}
TweenHandle DOColor(Text& text, Color to, float d) {
  return Start<ColorTween>(text, text.color, to, d, false);
}
TweenHandle DOColor(Image& image, Color to, float d) {
  return Start<ColorTween>(image, image.color, to, d, false);
}

// No object is passed, so Kill(target) cannot find this tween, and no destroyed object ends it,
// until SetTarget names one.
TweenHandle DOVirtualFloat(float from, float to, float d, std::function<void(float)> on_value) {
  return Start<FloatTween>(from, to, d, std::move(on_value));
}
TweenHandle DODelay(float d) {
  return Start<DelayTween>(d);
}

int Tweens::KillAll(bool complete) {
  return Manager().KillAll(complete);
}
// Reaches only the current engine's tweens; a tween started under another engine is ended through
// its handle.
int Tweens::Kill(const Object& target, bool complete) {
  return Manager().Kill(target, complete);
}
int Tweens::ActiveCount() {
  return Manager().ActiveCount();
}

}  // namespace valdrek
