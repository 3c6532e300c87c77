/*
 * Drives a pooled line beam from launch to return. LaunchProjectile stores the controller and
 * starts the frame animation; a one-shot beam casts right there, and other beams cast from Update
 * while hasLaunched is set. Raycast tries 3D physics, then 2D, and from the result sets line
 * length, tiling and markers, while impacts and damage go through the controller. OnDespawn clears
 * the launch state so that the same clone can be launched again.
 */
#include "game/weapons/weapon_beam.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/timers/effect_timer.h"
#include "game/core/feedback/despawn_timer.h"
#include "game/planet/planet_layers.h"
#include "game/weapons/weapon_controller.h"

namespace valdrek {

namespace {
// The material texture property whose tiling and offset the beam changes.
constexpr const char* kBaseMap = "_BaseMap";
}

void WeaponBeam::Reflect(TypeBuilder<WeaponBeam>& t) {
  t.Field("layerMask", &WeaponBeam::layerMask)
      .Field("fxType", &WeaponBeam::fxType)
      .Field("OneShot", &WeaponBeam::OneShot)
      .Field("BeamFrames", &WeaponBeam::BeamFrames)
      .Field("FrameStep", &WeaponBeam::FrameStep)
      .Field("beamScale", &WeaponBeam::beamScale)
      .Field("MaxBeamLength", &WeaponBeam::MaxBeamLength)
      .Field("AnimateUV", &WeaponBeam::AnimateUV)
      .Field("UVTime", &WeaponBeam::UVTime)
      .Field("rayImpact", &WeaponBeam::rayImpact)
      .Field("rayMuzzle", &WeaponBeam::rayMuzzle)
      .Field("fxOffset", &WeaponBeam::fxOffset)
      .Method("OnFrameStep", &WeaponBeam::OnFrameStep);
}

void WeaponBeam::Awake() {
  lineRenderer = GetComponent<LineRenderer>();
  // The line runs from its origin to (0, 0, length); a template without points gets both.
  if (lineRenderer && lineRenderer->positionCount() < 2) lineRenderer->set_positionCount(2);
  if (!AnimateUV && !BeamFrames.empty() && lineRenderer)
    lineRenderer->material().mainTexture = BeamFrames[0];
  // A random starting offset keeps beams from scrolling in step. It is drawn in Awake, so a clone
  // keeps its value from one launch to the next.
  initialBeamOffset = Random::Range(0.0f, 5.0f);
}

// The controller has to be stored before OnSpawned, since a one-shot beam casts there and reports
// its hit to it. The damage flag lives on the controller, so its beams share it, and clearing it
// here lets the new launch damage the planet body again.
void WeaponBeam::LaunchProjectile(WeaponController& _weaponController) {
  if (hasLaunched) return;
  weaponController = &_weaponController;
  _weaponController.hasDamagedFlame = false;
  hasLaunched = true;
  OnSpawned();
  if (fxType == WeaponType::Sniper) {
    if (auto* timer = GetComponent<DespawnTimer>()) timer->despawn();
  }
}

void WeaponBeam::OnSpawned() {
  if (OneShot) Raycast();
  // A single frame has nothing to step through, so no timer is started for it.
  if (BeamFrames.size() >= 2) Animate();
}

void WeaponBeam::ShowFrame(int index) {
  if (!lineRenderer || index < 0 || index >= static_cast<int>(BeamFrames.size())) return;
  lineRenderer->material().mainTexture = BeamFrames[static_cast<size_t>(index)];
}

void WeaponBeam::Animate() {
  frameNo = 0;
  ShowFrame(0);
  Ref<WeaponBeam> self(this);
  // Frame 0 is already showing, so the timer needs one step fewer than there are frames: four
  // frames take three steps, showing 1, 2 and 3. The callback looks the beam up through the Ref
  // and does nothing if it is gone.
  FrameTimerID =
      EffectTimer::AddCounted(FrameStep, static_cast<int>(BeamFrames.size()) - 1, [self] {
        if (WeaponBeam* b = self.get()) b->OnFrameStep();
      });
  frameNo = 1;
}

void WeaponBeam::OnFrameStep() {
  ShowFrame(frameNo);
  frameNo += 1;
  // After the last frame the counter wraps to 0, which keeps it a valid index.
  if (frameNo >= static_cast<int>(BeamFrames.size())) frameNo = 0;
}

void WeaponBeam::SetTiling(float tiling) {
  if (lineRenderer) lineRenderer->material().SetTextureScale(kBaseMap, Vector2(tiling, 1));
}

// The 2D cast runs just when the 3D cast finds nothing, so a 3D hit wins even if a 2D collider is
// nearer.
void WeaponBeam::Raycast() {
  Transform& t = transform();
  const Vector3 origin = t.position();
  const Vector3 forward = t.forward();
  LineRenderer* line = lineRenderer.get();
  hitPoint = RaycastHit{};
  float tiling = 0;
  if (Physics::Raycast(origin, forward, MaxBeamLength, layerMask, hitPoint)) {
    const float length = math::Distance(origin, hitPoint.point);
    beamLength = length;
    if (line != nullptr) line->SetPosition(1, Vector3(0, 0, length));
    WeaponController* c = weaponController.get();
    // Moves the effect off the surface along its normal by fxOffset; damage still uses the exact
    // hit point.
    const Vector3 at = hitPoint.point + hitPoint.normal * fxOffset;
    bool damages = false;
    switch (fxType) {
      case WeaponType::Sniper:
        if (c != nullptr) c->SniperImpact(at);
        damages = true;
        break;
      case WeaponType::RailGun:
        if (c != nullptr) c->RailgunImpact(at);
        damages = true;
        break;
      // The plasma beams deal damage but ask for no impact, as they cast repeatedly and would
      // spawn an effect with each cast.
      case WeaponType::PlasmaBeam:
      case WeaponType::PlasmaBeamHeavy:
        damages = true;
        break;
      default:
        break;
    }
    GameObject* struck =
        hitPoint.transform != nullptr ? &hitPoint.transform->gameObject() : nullptr;
    if (damages && c != nullptr && struck != nullptr) {
      // The body takes damage once until the flag is cleared, whereas a piece takes it on each
      // cast. A continuous beam held for 60 frames damages the body once, but a piece 60 times.
      if (struck->layer() == PlanetBodyLayer && !c->hasDamagedFlame) {
        c->ApplyDamage(hitPoint.point, hitPoint.normal, struck);
        c->hasDamagedFlame = true;
      }
      if (struck->layer() == PlanetPieceLayer)
        c->ApplyDamage(hitPoint.point, hitPoint.normal, struck);
    }
    // Tiling grows with length so the texture keeps its density: length 20 with beamScale 5 gives
    // 20 * 0.5 = 10 repeats.
    tiling = length * (beamScale / 10);
    // Pulled back 0.5 along the beam so the marker sits in front of the surface, not in it.
    if (rayImpact) rayImpact->set_position(hitPoint.point - forward * 0.5f);
  } else {
    const RaycastHit2D hit2d = Physics2D::Raycast(
        Vector2(origin.x, origin.y), Vector2(forward.x, forward.y), beamLength, layerMask);
    if (hit2d) {
      // A 2D hit has no depth, so the distance is measured to the plane z = 0.
      const float length = math::Distance(origin, Vector3(hit2d.point.x, hit2d.point.y, 0));
      beamLength = length;
      if (line != nullptr) line->SetPosition(1, Vector3(0, 0, length));
      const Vector2 at = hit2d.point + hit2d.normal * fxOffset;
      // A 2D hit produces impacts for these two types but applies no damage.
      if (WeaponController* c = weaponController.get()) {
        if (fxType == WeaponType::RailGun) c->RailgunImpact(Vector3(at.x, at.y, 0));
        if (fxType == WeaponType::Sniper) c->SniperImpact(Vector3(at.x, at.y, 0));
      }
      tiling = length * (beamScale / 10);
      if (rayImpact)
        rayImpact->set_position(Vector3(hit2d.point.x - forward.x * 0.5f,
                                        hit2d.point.y - forward.y * 0.5f,
                                        origin.z - forward.z * 0.5f));
    } else {
      beamLength = MaxBeamLength;
      if (line != nullptr) line->SetPosition(1, Vector3(0, 0, MaxBeamLength));
      tiling = MaxBeamLength * (beamScale / 10);
      if (rayImpact) rayImpact->set_position(origin + forward * MaxBeamLength);
    }
  }
  if (rayMuzzle) rayMuzzle->set_position(origin + forward * 0.1f);
  SetTiling(tiling);
}

void WeaponBeam::Update() {
  if (!hasLaunched) return;
  if (AnimateUV) {
    animateUVTime += Time::deltaTime();
    // The time runs from 0 to about 1 and starts over, so UVTime is the offset covered in one
    // pass. With an initial offset of 2 and UVTime -3, the offset at 0.5 is 2 - 1.5 = 0.5.
    if (animateUVTime > 1) animateUVTime = 0;
    if (lineRenderer)
      lineRenderer->material().SetTextureOffset(
          kBaseMap, Vector2(initialBeamOffset + UVTime * animateUVTime, 0));
  }
  if (!OneShot) Raycast();
}

void WeaponBeam::OnDespawn() {
  frameNo = 0;
  if (FrameTimerID != -1) {
    // Without this, pending steps could change the texture and frame number of a beam already
    // returned.
    EffectTimer::Cancel(FrameTimerID);
    FrameTimerID = -1;
  }
  // LaunchProjectile returns at once while this is set, so a reused clone would otherwise never
  // fire.
  hasLaunched = false;
}

}  // namespace valdrek
