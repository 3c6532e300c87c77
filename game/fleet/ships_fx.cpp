/*
 * Switches a ship's effects between flight and orbit: launchedShip starts the particles, and
 * shipInOrbit stops them and opens fire.
 */
#include "game/fleet/ships_fx.h"

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek {

void ShipsFX::Awake() {
  // Kept because JumpIntoOrbit tweens the ship's scale to orbitScale.
  originalScale = transform().localScale();
}

void ShipsFX::SetToOriginalScale() {
  transform().set_localScale(originalScale);
}

void ShipsFX::toggleParticles(bool toggle) {
  for (const auto& p : launchParticleSystems) {
    if (!p) continue;
    if (toggle)
      p->Play();
    else
      p->Stop();
  }
}

void ShipsFX::launchedShip() {
  toggleParticles(true);
}

void ShipsFX::shipInOrbit() {
  // Saved ships get here without launchedShip, so the particles may never have played.
  toggleParticles(false);
  if (weaponFire) weaponFire->StartAutoFire();
}

void ShipsFX::Reflect(TypeBuilder<ShipsFX>& t) {
  t.Field("orbitScale", &ShipsFX::orbitScale)
      .Field("launchParticleSystems", &ShipsFX::launchParticleSystems)
      .Field("weaponFire", &ShipsFX::weaponFire);
}

}  // namespace valdrek
