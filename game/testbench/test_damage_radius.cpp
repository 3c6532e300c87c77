/*
 * Probes for a surface each frame and carves it on request. Update stores the hit point and
 * normal, and fire() later reads them, so a carve uses the result of the latest Update.
 */
#include "game/testbench/test_damage_radius.h"

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "game/core/economy/weapon_data.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

void TestDamageRadius::Update() {
  RaycastHit hit;
  // The ray writes to a local hit, and hitPos and hitDir are copied only on success. After a miss
  // they are stale, which is why fire() tests isHit first.
  isHit =
      Physics::Raycast(transform().position(), transform().forward(), rayLength, layerMask, hit);
  if (!isHit) return;
  hitPos = hit.point;
  hitDir = hit.normal;
}

void TestDamageRadius::fire() {
  if (!isHit) return;
  if (!weaponData)
    return (void)fault_.Report(*this, "TestDamageRadius", "no weaponData; no carving");
  if (!meshGenerator)
    return (void)fault_.Report(*this, "TestDamageRadius", "no meshGenerator; no carving");
  // The weapon asset reads levels 0 and 1 alike.
  weaponDamageRange = weaponData->GetRadius(weaponLevel);
  // Radius and depth are looked up at each carve, so a level raised by addLevel() counts from the
  // next fire().
  weaponDepthRange = weaponData->GetDepth(weaponLevel);
  meshGenerator->Carve(hitPos, hitDir, weaponDamageRange, weaponDepthRange);
}

void TestDamageRadius::Reflect(TypeBuilder<TestDamageRadius>& t) {
  t.Field("layerMask", &TestDamageRadius::layerMask)
      .Field("rayLength", &TestDamageRadius::rayLength)
      .Field("meshGenerator", &TestDamageRadius::meshGenerator)
      .Field("weaponData", &TestDamageRadius::weaponData)
      .Field("weaponLevel", &TestDamageRadius::weaponLevel)
      .Method("fire", &TestDamageRadius::fire)
      .Method("addLevel", &TestDamageRadius::addLevel);
}

}  // namespace valdrek
