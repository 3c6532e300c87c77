/*
 * Runs a ship's weapon in bursts from a single coroutine and earns income for each burst.
 * StartAutoFire raises the flag that BurstRoutine tests before every cycle. StopFire lowers it and
 * silences the weapon but leaves the routine to finish, while StopAutoFire also cancels the
 * routine; disabling and despawning take that fuller stop.
 */
#include "game/weapons/weapon_fire.h"

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/weapons/ship.h"
#include "game/weapons/weapon_controller.h"

namespace valdrek {

void WeaponFire::Reflect(TypeBuilder<WeaponFire>& t) {
  t.Field("weaponController", &WeaponFire::weaponController)
      .Field("buttonHoldDuration", &WeaponFire::buttonHoldDuration)
      .Field("waitForNextFire", &WeaponFire::waitForNextFire)
      .Field("testing", &WeaponFire::testing)
      .Field("ship", &WeaponFire::ship)
      .Method("StartAutoFire", &WeaponFire::StartAutoFire)
      .Method("StopAutoFire", &WeaponFire::StopAutoFire)
      .Method("StopFire", &WeaponFire::StopFire)
      .Method("Fire", &WeaponFire::Fire);
}

void WeaponFire::Start() {
  if (testing) StartAutoFire();
}

void WeaponFire::StartAutoFire() {
  if (autoFireStarted) return;
  autoFireStarted = true;
  // A routine still finishing after StopFire carries on as this cycle: one routine at a
  // time, and its burst in progress still pays once.
  if (routine_running_) return;
  routine_running_ = true;
  routine_ = StartCoroutine(BurstRoutine());
}

Routine WeaponFire::BurstRoutine() {
  // The flag is read only here, so a cycle once begun runs through to its payment. With the
  // default times of 1 and 2 seconds, one burst pays every 3 seconds.
  while (autoFireStarted) {
    co_await WaitForSeconds{waitForNextFire};
    if (weaponController) weaponController->Fire();
    co_await WaitForSeconds{buttonHoldDuration};
    EarnBurstIncome();
    if (WeaponController* c = weaponController.get()) {
      c->Stop();
      c->DespawnBeam();
      c->hasDamagedFlame = false;
    }
  }
  routine_running_ = false;
  routine_ = {};
}

void WeaponFire::StopAutoFire() {
  autoFireStarted = false;
  // A cancelled routine never reaches its own last lines, so its handle and running flag are reset
  // here. Left set, the flag would make every later StartAutoFire return early.
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  routine_running_ = false;
  StopFire();
}

void WeaponFire::StopFire() {
  autoFireStarted = false;
  if (WeaponController* c = weaponController.get()) {
    c->Stop();
    c->DespawnBeam();
    c->hasDamagedFlame = false;
  }
}

void WeaponFire::Fire() {
  if (weaponController) weaponController->Fire();
  EarnBurstIncome();
}

void WeaponFire::EarnBurstIncome() {
  WeaponUpgradeManager* manager = WeaponUpgradeManager::Instance.get();
  if (manager == nullptr) return;
  // A weapon without a ship earns as ship index 0.
  manager->EarnMoney(ship ? ship->shipIndex : 0, transform().position());
}

void WeaponFire::HaltOnHide() {
  StopAutoFire();
  StopFire();
  // A ship hidden mid-flight, mid-jump or mid-merge does not finish that move.
  Tweens::Kill(transform(), false);
}

void WeaponFire::OnDisable() {
  HaltOnHide();
}
void WeaponFire::OnDespawn() {
  HaltOnHide();
}

}  // namespace valdrek
