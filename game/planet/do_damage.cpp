/*
 * Routes a hit by layer, either to debris and piece removal or to health damage and a damage text,
 * then carves the surface if asked. A carve stores the hit's point and direction and the weapon's
 * ranges in the component, so the values of the last one stay readable.
 */
#include "game/planet/do_damage.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/feedback/pool_manager.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_layers.h"
#include "game/planet/surface/impact_chain.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

void DoDamage::HitDamage(Vector3 hitPoint, Vector3 direction, int weaponIndex,
                         GameObject& hitObject, bool marchCube) {
  if (hitObject.layer() == PlanetPieceLayer) {
    float diameter = 0;
    if (auto* r = hitObject.GetComponent<MeshRenderer>()) {
      const Vector3 size = r->bounds().size();
      // The longest side of the bounds stands for the piece's size: 2 by 1 by 3 gives 3. Without a
      // renderer it stays 0.
      diameter = std::max({size.x, size.y, size.z});
    }
    if (PoolManager::Instance)
      PoolManager::Instance->fx_spawnDebris(diameter, hitObject.transform().position());
    if (PlanetHealth::Instance) PlanetHealth::Instance->RemovePlanetPiece(hitObject.transform());
  } else if (hitObject.layer() == PlanetBodyLayer) {
    const LargeNumber damage = WeaponUpgradeManager::Instance
                                   ? WeaponUpgradeManager::Instance->GetDamageValue(weaponIndex)
                                   : LargeNumber(0);
    if (PlanetHealth::Instance) PlanetHealth::Instance->DamagePlanet(damage);
    // Shown even when the level is already won and the health no longer changes.
    if (PoolManager::Instance) PoolManager::Instance->spawnDamageText(damage, hitPoint);
  }
  // Independent of the layer, so a hit on another layer can still carve. Point and direction must
  // be stored first, as CarveChain reads them back.
  if (marchCube) {
    set_ImpactDirection(direction);
    set_HitPoint(hitPoint);
    CarveChain(weaponIndex);
  }
}

void DoDamage::CarveChain(int weaponIndex) {
  WeaponUpgradeManager* wum = WeaponUpgradeManager::Instance.get();
  if (wum == nullptr) return;
  const float r = wum->GetRadius(weaponIndex);
  const float depth = wum->GetDepth(weaponIndex);
  set_weaponDamageRange(r);
  set_weaponDepthRange(depth);
  auto* surface = dynamic_cast<Setup*>(wum->MeshGenerator.get());
  // Another kind of generator gets no chain, though the ranges above are already stored.
  if (surface == nullptr) return;
  AddImpactChain(*surface, HitPoint(), ImpactDirection(), r, depth);
}

}  // namespace valdrek
