#include "game/fleet/ships_fx.h"

#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"

namespace valdrek {

void ShipsFX::Awake() {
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
  toggleParticles(false);
}

}  // namespace valdrek
