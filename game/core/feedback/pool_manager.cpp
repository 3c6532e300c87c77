/*
 * Turns spawn requests into pooled objects. Ships, explosions and debris are placed in the world;
 * rising numbers and flying icons go under uiParent, at a position projected through the camera
 * unless the caller already has an interface position. After the spawn, a component on the piece,
 * number or icon takes over its further life. An unset effect pool skips the effect silently,
 * while a ship index without a pool is logged and yields null.
 */
#include "game/core/feedback/pool_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/template_pool.h"
#include "engine/render/camera.h"
#include "game/core/feedback/debris.h"
#include "game/core/feedback/ui_damage_text_world.h"
#include "game/core/feedback/ui_jump_to_target.h"

namespace valdrek {

void PoolManager::Awake() {
  if (!Instance.Claim(*this)) return;
  // The highest ship index, one below the pool count: 5 pools give 4, an empty list gives -1. A
  // copy whose claim fails has returned by now and keeps the default.
  MaxShipIndex = static_cast<int>(pool_ships.size()) - 1;
}

bool PoolManager::HasShipPool(int shipIndex) const {
  // The range tests must come first, because the element access after them is unchecked. An entry
  // in range can still be an unset reference, which counts as no pool.
  return shipIndex >= 0 && shipIndex < static_cast<int>(pool_ships.size()) &&
         pool_ships[static_cast<size_t>(shipIndex)];
}

Transform* PoolManager::SpawnShip(int shipIndex, Transform& spawnPosT) {
  if (!HasShipPool(shipIndex)) {
    Debug::LogError("PoolManager: no ship pool for ship index " + std::to_string(shipIndex));
    return nullptr;
  }
  GameObject& ship = pool_ships[static_cast<size_t>(shipIndex)]->Spawn(
      spawnPosT.position(), spawnPosT.rotation(), &transform());
  return &ship.transform();
}

void PoolManager::fx_missile(Vector3 pos) {
  if (missileExplosion) missileExplosion->Spawn(pos, math::Identity(), &transform());
}

void PoolManager::fx_spawnDebris(float diameter, Vector3 spawnPos) {
  // Densities and diameters come from content: a burst is kept to a sane number of pieces
  // (and a float beyond the int range never reaches the cast).
  constexpr float kMaxDebrisPieces = 1000;
  // The piece count grows with the diameter: density 0.5 at diameter 10 wants 5 pieces, while 0.05
  // wants 0.5, which floors to none.
  const float wanted = std::floor(Random::Range(minDebrisDensity, maxDebrisDensity) * diameter);
  // The limit is applied before the cast, so a wanted 5000 becomes 1000. Zero, negative and NaN
  // values fail the test and give no pieces.
  const int count = wanted > 0 ? static_cast<int>(std::min(wanted, kMaxDebrisPieces)) : 0;
  if (debrisPool.empty()) return;
  for (int i = 0; i < count; ++i) {
    // A random point in the ball of this diameter around spawnPos: at diameter 10 the offset is at
    // most 5 units long.
    const Vector3 p = spawnPos + Random::insideUnitSphere() * diameter / 2.0f;
    // Unit vector from the world origin through the piece, so the impulse below drives it away
    // from the origin. A piece practically at the origin gets a zero direction, and so no push,
    // instead of a division by almost zero.
    const Vector3 d = math::Magnitude(p) > 0.00001f ? p / math::Magnitude(p) : math::kZero;
    const float f = Random::Range(minDebrisForce, maxDebrisForce);
    const int k = Random::Range(0, static_cast<int>(debrisPool.size()));
    TemplatePool* pool = debrisPool[static_cast<size_t>(k)].get();
    const Quaternion rot = Random::rotationUniform();
    // An unset entry costs the burst this one piece; no other pool is drawn in its place.
    if (pool == nullptr) continue;
    GameObject& piece = pool->Spawn(p, rot, nullptr);
    if (Rigidbody* body = piece.GetComponent<Rigidbody>()) {
      // A reused body may still carry the motion of its last flight, which would add to the new
      // impulses.
      body->set_velocity(math::kZero);
      body->set_angularVelocity(math::kZero);
      const float s = Random::Range(minScale, maxScale);
      piece.transform().set_localScale(Vector3(s));
      body->AddForce(d * f, ForceMode::Impulse);
      body->AddTorque(Random::insideUnitSphere() * maxScale * 4.0f, ForceMode::Impulse);
    } else {
      const float s = Random::Range(minScale, maxScale);
      piece.transform().set_localScale(Vector3(s));
    }
    if (Debris* debris = piece.GetComponent<Debris>()) debris->DelayedDespawn();
  }
}

Vector3 PoolManager::ScreenPoint(Vector3 world) const {
  // Without a camera the world position passes through unchanged.
  return cam ? cam->WorldToScreenPoint(world) : world;
}

void PoolManager::SpawnRisingNumber(TemplatePool* pool, LargeNumber value, Vector3 pos) {
  if (pool == nullptr) return;
  GameObject& number = pool->Spawn(ScreenPoint(pos), math::Identity(), uiParent.get());
  if (auto* rising = number.GetComponent<UI_DamageTextWorld>()) rising->doMoveUp(value);
}

void PoolManager::spawnDamageText(LargeNumber value, Vector3 pos) {
  SpawnRisingNumber(planetDamageText.get(), value, pos);
}

void PoolManager::spawnIncomeText(LargeNumber value, Vector3 pos) {
  SpawnRisingNumber(incomeText.get(), value, pos);
}

void PoolManager::SpawnFlyIn(TemplatePool* pool, Transform* target, Vector3 pos, bool rectPos) {
  if (pool == nullptr) return;
  GameObject& icon =
      pool->Spawn(rectPos ? pos : ScreenPoint(pos), math::Identity(), uiParent.get());
  // Without a target the icon jumps to the place where it already is, so the fly-in, which also
  // returns it to its pool, still runs.
  const Vector3 to = target != nullptr ? target->position() : icon.transform().position();
  if (auto* fly = icon.GetComponent<UI_JumpToTarget>()) fly->JumpToTarget(to);
}

void PoolManager::spawnDiamond(Vector3 pos, bool rectPos) {
  SpawnFlyIn(diamond.get(), diamondTarget.get(), pos, rectPos);
}

void PoolManager::spawnCoin(Vector3 pos, bool rectPos) {
  SpawnFlyIn(coin.get(), coinTarget.get(), pos, rectPos);
}

void PoolManager::Reflect(TypeBuilder<PoolManager>& t) {
  t.Field("pool_ships", &PoolManager::pool_ships)
      .Field("missileExplosion", &PoolManager::missileExplosion)
      .Field("debrisPool", &PoolManager::debrisPool)
      .Field("minDebrisDensity", &PoolManager::minDebrisDensity)
      .Field("maxDebrisDensity", &PoolManager::maxDebrisDensity)
      .Field("minDebrisForce", &PoolManager::minDebrisForce)
      .Field("maxDebrisForce", &PoolManager::maxDebrisForce)
      .Field("minScale", &PoolManager::minScale)
      .Field("maxScale", &PoolManager::maxScale)
      .Field("uiParent", &PoolManager::uiParent)
      .Field("diamondTarget", &PoolManager::diamondTarget)
      .Field("coinTarget", &PoolManager::coinTarget)
      .Field("planetDamageText", &PoolManager::planetDamageText)
      .Field("incomeText", &PoolManager::incomeText)
      .Field("diamond", &PoolManager::diamond)
      .Field("coin", &PoolManager::coin)
      .Field("cam", &PoolManager::cam);
}

}  // namespace valdrek
