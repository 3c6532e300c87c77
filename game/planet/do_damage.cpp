/*
 * Routes a hit by the layer of the object struck, then optionally carves the surface. HitDamage
 * reads the weapon's values once, applies piece removal or body damage, and stores the carve's
 * direction, point, radius and depth in the component before it calls Carve, so whatever reads
 * them back during the carve sees this hit. A manager that is absent is skipped.
 */
#include "game/planet/do_damage.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/economy/carvable_surface.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/feedback/pool_manager.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_layers.h"

namespace valdrek {

void DoDamage::HitDamage(Vector3 hitPoint, Vector3 direction, int weaponIndex,
                         GameObject& hitObject, bool marchCube) {
  WeaponUpgradeManager* weapons = WeaponUpgradeManager::Instance.get();
  const bool body = hitObject.layer() == PlanetBodyLayer;
  // One look-up of the weapon's level serves the body's damage and the carve.
  const WeaponHit hit =
      weapons != nullptr && (body || marchCube) ? weapons->GetWeaponHit(weaponIndex) : WeaponHit{};
  // An object on neither layer takes no damage, yet still reaches the carve below when marchCube
  // is set.
  if (hitObject.layer() == PlanetPieceLayer) {
    float diameter = 0;
    if (auto* r = hitObject.GetComponent<MeshRenderer>()) {
      const Vector3 size = r->bounds().size();
      diameter = std::max({size.x, size.y, size.z});
    }
    if (PoolManager::Instance)
      PoolManager::Instance->fx_spawnDebris(diameter, hitObject.transform().position());
    // Comes after the debris call, which needs the piece's position before it is hidden and
    // reparented.
    if (PlanetHealth::Instance) PlanetHealth::Instance->RemovePlanetPiece(hitObject.transform());
  } else if (body) {
    if (PlanetHealth::Instance) PlanetHealth::Instance->DamagePlanet(hit.damage);
    // Shown even when the level is already won and the health no longer changes.
    if (PoolManager::Instance) PoolManager::Instance->spawnDamageText(hit.damage, hitPoint);
  }
  if (!marchCube) return;
  set_ImpactDirection(direction);
  set_HitPoint(hitPoint);
  // Without a weapon manager the direction and point are already updated, but both ranges keep the
  // previous carve's values.
  if (weapons == nullptr) return;
  set_weaponDamageRange(hit.radius);
  set_weaponDepthRange(hit.depth);
  if (CarvableSurface* surface = weapons->MeshGenerator.get())
    surface->Carve(hitPoint, direction, hit.radius, hit.depth);
}

}  // namespace valdrek
