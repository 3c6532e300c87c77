#pragma once
// WeaponFire: a ship's automatic fire, in bursts: wait, fire for a while, pay the burst's
// income once, stop the weapon, and start over. Also a manual fire and stop for the bench.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Ship;
class WeaponController;

class WeaponFire : public Component {
 public:
  Ref<WeaponController> weaponController;
  float buttonHoldDuration = 2;
  float waitForNextFire = 1;
  bool autoFireStarted = false;
  bool testing = false;
  Ref<Ship> ship;

  static void Reflect(TypeBuilder<WeaponFire>& t);
  void Start() override;
  void OnDisable() override;
  void OnDespawn() override;

  void StartAutoFire();
  void StopAutoFire();
  void StopFire();
  void Fire();

  // Whether a burst routine is running (it may be finishing after StopFire).
  bool burstRoutineRunning() const { return routine_running_; }

 private:
  Routine BurstRoutine();
  void EarnBurstIncome();
  void HaltOnHide();

  RoutineId routine_;
  bool routine_running_ = false;
};

}  // namespace valdrek
