/*
 * Drives a set of weapons from the mouse button and a set of turrets from finger events. Update
 * polls the button through CheckForFire, while aiming runs from the FingerInput listener held
 * between OnEnable and OnDisable. Both paths first ask Wired(), so a mismatch of the two lists
 * stops firing and aiming alike.
 */
#include "game/testbench/turret_fire.h"

#include <string>

#include "engine/aim/aim_turret.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/input/finger_input.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek {

void TurretFire::OnEnable() {
  listener_ = engine().Get<FingerInput>().updated().Add(
      [this](const TouchFinger& f) { OnFingerUpdate(f); }, this);
}

void TurretFire::OnDisable() {
  engine().Get<FingerInput>().updated().Remove(listener_);
  listener_ = 0;
}

bool TurretFire::Wired() {
  // Spare turrets are allowed, and two empty lists pass as well.
  if (turret.size() >= weaponFire.size()) return true;
  return fault_.Report(*this, "TurretFire",
                       std::to_string(turret.size()) + " turrets for " +
                           std::to_string(weaponFire.size()) + " weapons; nothing fires or aims");
}

void TurretFire::CheckForFire() {
  if (!Wired()) return;
  // isFiring makes press and release strictly alternate, so Fire() goes out once per press and not
  // on each frame the button is held.
  if (!isFiring && Input::GetMouseButtonDown(0)) {
    isFiring = true;
    for (const Ref<WeaponFire>& w : weaponFire)
      if (w && w->gameObject().activeSelf()) w->Fire();
  }
  if (isFiring && Input::GetMouseButtonUp(0)) {
    isFiring = false;
    // The release skips the active test used for the press, so a weapon whose object was switched
    // off while firing is still stopped.
    for (const Ref<WeaponFire>& w : weaponFire)
      if (w) w->StopFire();
  }
}

void TurretFire::OnFingerUpdate(const TouchFinger& finger) {
  if (!Wired()) return;
  if (!cam) return (void)fault_.Report(*this, "TurretFire", "no cam; nothing aims");
  const Ray ray = cam->ScreenPointToRay(Vector3(finger.screenPosition, 0));
  if (!Physics::Raycast(ray, hitInfo, Physics::kInfinity, Physics::kDefaultRaycastLayers)) return;
  // The bound is the weapon count, and Wired() has made sure turret[i] exists for it. With 3
  // turrets and 2 weapons, turrets 0 and 1 aim and the third is left alone.
  for (size_t i = 0; i < weaponFire.size(); ++i)
    if (turret[i]) turret[i]->SetTarget(hitInfo.point);
}

void TurretFire::Reflect(TypeBuilder<TurretFire>& t) {
  t.Field("turret", &TurretFire::turret)
      .Field("weaponFire", &TurretFire::weaponFire)
      .Field("cam", &TurretFire::cam);
}

}  // namespace valdrek
