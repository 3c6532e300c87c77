/*
 * Finds where to aim so that a projectile of constant speed meets a target moving in a straight
 * line. The entry taking a last position derives a velocity from one frame's movement and passes
 * it on; the velocity entry solves for the meeting time and falls back to the target's present
 * position when there is none.
 */
#include "engine/aim/intercept_predictor.h"

#include <cmath>

#include "engine/core/engine.h"

namespace valdrek {

float InterceptPredictor::InterceptTime(Vector3 shooter, Vector3 target, Vector3 targetVelocity,
                                        float speed) {
  const Vector3 d = target - shooter;
  // Squaring |d + v t| = speed * t gives a t² + b t + c = 0. A target 100 away, receding at 10
  // from a shot at 60, has a = -3500, b = 2000, c = 10000 and roots 2 and about -1.43, so the
  // answer is 2.
  const float a = glm::dot(targetVelocity, targetVelocity) - speed * speed;
  const float b = 2.0f * glm::dot(targetVelocity, d);
  const float c = glm::dot(d, d);
  if (std::abs(a) < 1e-6f) {
    // As fast as the projectile: one root, or none.
    if (std::abs(b) < 1e-9f) return -1;
    const float t = -c / b;
    return t > 0 ? t : -1;
  }
  const float disc = b * b - 4 * a * c;
  if (disc < 0) return -1;
  const float root = std::sqrt(disc);
  const float t1 = (-b - root) / (2 * a);
  const float t2 = (-b + root) / (2 * a);
  // A projectile faster than the target makes a negative, which puts t1 above t2, so the roots are
  // sorted before the earliest positive one is taken.
  const float lo = std::min(t1, t2);
  const float hi = std::max(t1, t2);
  if (lo > 0) return lo;
  if (hi > 0) return hi;
  return -1;
}

Vector3 InterceptPredictor::PredictAimPointWithVelocity(Vector3 shooter, Vector3 target,
                                                        Vector3 targetVelocity,
                                                        float projectileSpeed) {
  const float t = InterceptTime(shooter, target, targetVelocity, projectileSpeed);
  // Written as a negation so that NaN is rejected along with the -1 for no meeting.
  if (!(t > 0) || !std::isfinite(t)) return target;
  return target + targetVelocity * t;
}

Vector3 InterceptPredictor::PredictAimPoint(Vector3 shooter, Vector3 target,
                                            Vector3 targetLastPosition, float projectileSpeed) {
  const float dt = Time::deltaTime();
  // A frame with no elapsed time gives no velocity, and dividing by it would spoil the aim point.
  if (!(dt > 0)) return target;
  return PredictAimPointWithVelocity(shooter, target, (target - targetLastPosition) / dt,
                                     projectileSpeed);
}

}  // namespace valdrek
