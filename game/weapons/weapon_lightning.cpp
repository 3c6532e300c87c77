/*
 * Casts a bolt along its forward axis each frame and draws a line as long as the cast found free.
 * Raycast stores that length in beamLength, which OnOscillate reads on its own timer to redraw the
 * jagged shape, so the two run at different rates but agree on the end point. OnSpawn starts the
 * timers and OnDespawn cancels them; between the two, LaunchProjectile must supply the controller
 * before Update does anything. Child bolts are driven by their parent through the same three
 * calls.
 */
#include "game/weapons/weapon_lightning.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/timers/effect_timer.h"
#include "game/planet/planet_layers.h"
#include "game/weapons/weapon_controller.h"

namespace valdrek {

namespace {
constexpr const char* kBaseMap = "_BaseMap";
}

void WeaponLightning::Reflect(TypeBuilder<WeaponLightning>& t) {
  t.Field("layerMask", &WeaponLightning::layerMask)
      .Field("BeamFrames", &WeaponLightning::BeamFrames)
      .Field("FrameStep", &WeaponLightning::FrameStep)
      .Field("RandomizeFrames", &WeaponLightning::RandomizeFrames)
      .Field("Points", &WeaponLightning::Points)
      .Field("MaxBeamLength", &WeaponLightning::MaxBeamLength)
      .Field("beamScale", &WeaponLightning::beamScale)
      .Field("AnimateUV", &WeaponLightning::AnimateUV)
      .Field("UVTime", &WeaponLightning::UVTime)
      .Field("Oscillate", &WeaponLightning::Oscillate)
      .Field("Amplitude", &WeaponLightning::Amplitude)
      .Field("OscillateTime", &WeaponLightning::OscillateTime)
      .Field("rayImpact", &WeaponLightning::rayImpact)
      .Field("rayMuzzle", &WeaponLightning::rayMuzzle)
      .Field("weaponLightnings_child", &WeaponLightning::weaponLightnings_child)
      .Method("OnFrameStep", &WeaponLightning::OnFrameStep)
      .Method("OnOscillate", &WeaponLightning::OnOscillate);
}

void WeaponLightning::Awake() {
  lineRenderer = GetComponent<LineRenderer>();
  // The line runs from its origin to (0, 0, length); a template without points gets both.
  if (lineRenderer && lineRenderer->positionCount() < 2) lineRenderer->set_positionCount(2);
  if (!AnimateUV && !BeamFrames.empty() && lineRenderer)
    lineRenderer->material().mainTexture = BeamFrames[0];
  // A random start for the texture scroll keeps bolts fired together from scrolling in step.
  initialBeamOffset = Random::Range(0.0f, 5.0f);
}

void WeaponLightning::LaunchProjectile(WeaponController& _weaponController) {
  if (hasLaunched) return;
  weaponController = &_weaponController;
  hasLaunched = true;
  for (const Ref<WeaponLightning>& child : weaponLightnings_child)
    if (child && child.get() != this) child->LaunchProjectile(_weaponController);
}

void WeaponLightning::OnSpawn() {
  // A single frame needs no timer, since there is nothing to step to.
  if (BeamFrames.size() >= 2) Animate();
  if (Oscillate && Points >= 1) {
    // The timer callback holds a reference, not a bare pointer, and does nothing once the bolt is
    // gone.
    Ref<WeaponLightning> self(this);
    OscillateTimerID = EffectTimer::AddRepeating(OscillateTime, [self] {
      if (WeaponLightning* b = self.get()) b->OnOscillate();
    });
  }
  // Skipping itself matters here: a bolt listed among its own children would otherwise call
  // OnSpawn without end.
  for (const Ref<WeaponLightning>& child : weaponLightnings_child)
    if (child && child.get() != this) child->OnSpawn();
}

void WeaponLightning::Animate() {
  frameNo = 0;
  if (lineRenderer) lineRenderer->material().mainTexture = BeamFrames[0];
  Ref<WeaponLightning> self(this);
  FrameTimerID = EffectTimer::AddRepeating(FrameStep, [self] {
    if (WeaponLightning* b = self.get()) b->OnFrameStep();
  });
  // Frame 0 is already showing, so the first tick moves on to frame 1. With three frames in order
  // the ticks show 1, 2, 0, 1.
  frameNo = 1;
}

void WeaponLightning::OnFrameStep() {
  const int count = static_cast<int>(BeamFrames.size());
  if (count == 0) return;
  if (RandomizeFrames) frameNo = Random::Range(0, count);
  // Brings the index back into range before it is used, whatever the shuffle or an outside write
  // to the public field left in it.
  if (frameNo < 0 || frameNo >= count) frameNo = 0;
  if (lineRenderer) lineRenderer->material().mainTexture = BeamFrames[static_cast<size_t>(frameNo)];
  frameNo += 1;
  if (frameNo >= count) frameNo = 0;
}

float WeaponLightning::GetRandomNoise() {
  return Random::Range(-Amplitude, Amplitude);
}

void WeaponLightning::OnOscillate() {
  LineRenderer* line = lineRenderer.get();
  if (line == nullptr) return;
  // Points counts line points per 10 units of length. A 50-unit beam with Points at 4 gets 50 / 10
  // * 4 = 20 points, 50 / 19 or about 2.63 units apart.
  const int n = static_cast<int>(beamLength / 10 * static_cast<float>(Points));
  // Under two points there is no chain to bend, and the division by n - 1 below could be by zero,
  // so a short beam is drawn straight.
  if (n < 2) {
    line->SetPositions({Vector3(0, 0, 0), Vector3(0, 0, beamLength)});
    return;
  }
  std::vector<Vector3> points(static_cast<size_t>(n));
  points[0] = Vector3(0, 0, 0);
  // Only the inner points are jittered; the first and last stay on the axis, so the bolt still
  // starts at its origin and ends at the hit.
  for (int k = 1; k <= n - 2; ++k) {
    const float x = GetRandomNoise();
    const float y = GetRandomNoise();
    points[static_cast<size_t>(k)] =
        Vector3(x, y, beamLength / static_cast<float>(n - 1) * static_cast<float>(k));
  }
  points[static_cast<size_t>(n - 1)] = Vector3(0, 0, beamLength);
  line->SetPositions(std::move(points));
}

void WeaponLightning::Update() {
  if (!hasLaunched) return;
  if (AnimateUV && lineRenderer)
    lineRenderer->material().SetTextureOffset(
        kBaseMap, Vector2(Time::time() * UVTime + initialBeamOffset, 0));
  Raycast();
}

void WeaponLightning::Raycast() {
  Transform& t = transform();
  const Vector3 origin = t.position();
  const Vector3 forward = t.forward();
  LineRenderer* line = lineRenderer.get();
  hitPoint = RaycastHit{};
  if (Physics::Raycast(origin, forward, MaxBeamLength, layerMask, hitPoint)) {
    beamLength = math::Distance(origin, hitPoint.point);
    // An oscillating bolt is left alone here because OnOscillate replaces all its points, using
    // the length just stored.
    if (!Oscillate && line != nullptr) line->SetPosition(1, Vector3(0, 0, beamLength));
    WeaponController* c = weaponController.get();
    GameObject* struck =
        hitPoint.transform != nullptr ? &hitPoint.transform->gameObject() : nullptr;
    if (c != nullptr && struck != nullptr) {
      // The latch belongs to the controller, so bolts sharing it damage the body once between them
      // until it is cleared. A piece is damaged in every frame the ray meets it.
      if (struck->layer() == PlanetBodyLayer && !c->hasDamagedFlame) {
        c->ApplyDamage(hitPoint.point, hitPoint.normal, struck);
        c->hasDamagedFlame = true;
      }
      if (struck->layer() == PlanetPieceLayer)
        c->ApplyDamage(hitPoint.point, hitPoint.normal, struck);
    }
    // Half a unit back along the ray, the impact effect sits in front of the surface, not inside
    // it.
    if (rayImpact) rayImpact->set_position(hitPoint.point - forward * 0.5f);
  } else {
    beamLength = MaxBeamLength;
    if (!Oscillate && line != nullptr) line->SetPosition(1, Vector3(0, 0, MaxBeamLength));
    if (rayImpact) rayImpact->set_position(origin + forward * beamLength);
  }
  if (rayMuzzle) rayMuzzle->set_position(origin + forward * 0.1f);
  // Tiling grows with length, so the pattern keeps its size instead of stretching: 50 units at a
  // beamScale of 2 repeat it 50 * 0.2 = 10 times.
  if (line != nullptr)
    line->material().SetTextureScale(kBaseMap, Vector2(beamLength * (beamScale / 10), 1));
}

void WeaponLightning::OnDespawn() {
  frameNo = 0;
  // Minus one marks a timer already cancelled, so a repeated despawn does not cancel it twice.
  if (FrameTimerID != -1) {
    EffectTimer::Cancel(FrameTimerID);
    FrameTimerID = -1;
  }
  if (OscillateTimerID != -1) {
    EffectTimer::Cancel(OscillateTimerID);
    OscillateTimerID = -1;
  }
  for (const Ref<WeaponLightning>& child : weaponLightnings_child)
    if (child && child.get() != this) child->OnDespawn();
  hasLaunched = false;
}

}  // namespace valdrek
