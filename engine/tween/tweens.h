#pragma once
// The tween calls of game code. Each starts a tween in the current engine's
// TweenManager and returns its handle for the options:
//
//   DOMove(ship, target, 1.0f).SetEase(TweenEase::InOutSine).SetDelay(0.05f * k);
//   DOLocalRotate(ring, {0, 360, 0}, 60, TweenRotateMode::WorldAxisAdd)
//       .SetEase(TweenEase::Linear).SetLoops(-1, TweenLoopType::Restart).SetRelative();
//   DOFade(blackFade, 0.5f, 0.3f).OnComplete([this] { LoadLevel(); });
//
// Timing, start values and kill rules are described in tween_manager.h.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace valdrek {

// --- Position ---------------------------------------------------------------------------
TweenHandle DOMove(Transform& t, Vector3 to, float duration);
TweenHandle DOLocalMove(Transform& t, Vector3 to, float duration);
// One axis only; the other axes stay free for other movers.
TweenHandle DOMoveX(Transform& t, float to, float duration);
TweenHandle DOMoveY(Transform& t, float to, float duration);
TweenHandle DOMoveZ(Transform& t, float to, float duration);
TweenHandle DOLocalMoveX(Transform& t, float to, float duration);
TweenHandle DOLocalMoveY(Transform& t, float to, float duration);
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration);
// `jumps` arcs of height `power` (along up) from the start to `to`.
TweenHandle DOJump(Transform& t, Vector3 to, float power, int jumps, float duration);
TweenHandle DOLocalJump(Transform& t, Vector3 to, float power, int jumps, float duration);
// Through `waypoints` from where the transform stands when the tween starts; `resolution`
// measures curved paths. SetLookAt(0.01f) on the handle makes it face along the path.
TweenHandle DOPath(Transform& t, std::vector<Vector3> waypoints, float duration,
                   TweenPathType type = TweenPathType::Linear,
                   TweenPathMode mode = TweenPathMode::Full3D, int resolution = 10);

// --- Scale and rotation -----------------------------------------------------------------
TweenHandle DOScale(Transform& t, Vector3 to, float duration);
TweenHandle DOScale(Transform& t, float to, float duration);
// World rotation to Euler angles in degrees (see TweenRotateMode).
TweenHandle DORotate(Transform& t, Vector3 euler, float duration,
                     TweenRotateMode mode = TweenRotateMode::Fast);
TweenHandle DOLocalRotate(Transform& t, Vector3 euler, float duration,
                          TweenRotateMode mode = TweenRotateMode::Fast);
// The shortest turn to a rotation.
TweenHandle DORotateQuaternion(Transform& t, Quaternion to, float duration);
TweenHandle DOLocalRotateQuaternion(Transform& t, Quaternion to, float duration);

// --- Punch and shake (local values; each returns to its start) --------------------------
TweenHandle DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
// `punch` in Euler degrees.
TweenHandle DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fade_out = true);
TweenHandle DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fade_out = true);
// `strength` in Euler degrees.
TweenHandle DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fade_out = true);
TweenHandle DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                            float randomness = 90, bool fade_out = true);

// --- Interface colours ------------------------------------------------------------------
TweenHandle DOFade(Text& text, float to, float duration);
TweenHandle DOFade(Image& image, float to, float duration);
TweenHandle DOColor(Text& text, Color to, float duration);
TweenHandle DOColor(Image& image, Color to, float duration);

// --- Virtual tweens (no target unless SetTarget gives one) ------------------------------
// Hands the value from `from` to `to` to `on_value` at every step (may be empty).
TweenHandle DOVirtualFloat(float from, float to, float duration,
                           std::function<void(float)> on_value);
// An empty tween: a timer for OnComplete.
TweenHandle DODelay(float duration);

// Class-wide tween operations on the current engine (see TweenManager).
struct Tweens {
  // Ends every tween; with `complete` each jumps to its end and runs its callbacks now.
  static int KillAll(bool complete = false);
  // Ends every tween whose target is `target`.
  static int Kill(const Object& target, bool complete = false);
  static int ActiveCount();
};

}  // namespace valdrek
