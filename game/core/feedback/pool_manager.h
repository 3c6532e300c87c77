#pragma once
// PoolManager: the scene's pools and one spawn operation per kind — ships by index, the
// missile explosion, debris, rising numbers and flying icons.
#include <vector>

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

class Camera;
class TemplatePool;
class Transform;
template <class T>
class TypeBuilder;

class PoolManager : public Component {
 public:
  static constexpr ClassInstance<PoolManager> Instance{};

  std::vector<Ref<TemplatePool>> pool_ships;
  int MaxShipIndex = 0;
  Ref<TemplatePool> missileExplosion;
  std::vector<Ref<TemplatePool>> debrisPool;
  float minDebrisDensity = 0.1f;
  float maxDebrisDensity = 1;
  float minDebrisForce = 0;
  float maxDebrisForce = 0;
  float minScale = 1;
  float maxScale = 2;
  Ref<Transform> uiParent;
  Ref<Transform> diamondTarget;
  Ref<Transform> coinTarget;
  Ref<TemplatePool> planetDamageText;
  Ref<TemplatePool> incomeText;
  Ref<TemplatePool> diamond;
  Ref<TemplatePool> coin;
  Ref<Camera> cam;

  void Awake() override;

  // Whether ships of this index have a pool (known from the content, before the wake step).
  bool HasShipPool(int shipIndex) const;
  // A ship of this index at the marker's world pose; null (and an error line) for an
  // index without a pool.
  Transform* SpawnShip(int shipIndex, Transform& spawnPosT);
  void fx_missile(Vector3 pos);
  void fx_spawnDebris(float diameter, Vector3 spawnPos);
  void spawnDamageText(LargeNumber value, Vector3 pos);
  void spawnIncomeText(LargeNumber value, Vector3 pos);
  // rectPos: `pos` is already an interface position; otherwise a world position.
  void spawnDiamond(Vector3 pos, bool rectPos);
  void spawnCoin(Vector3 pos, bool rectPos);

  static void Reflect(TypeBuilder<PoolManager>& t);

 private:
  Vector3 ScreenPoint(Vector3 world) const;
  void SpawnRisingNumber(TemplatePool* pool, LargeNumber value, Vector3 pos);
  void SpawnFlyIn(TemplatePool* pool, Transform* target, Vector3 pos, bool rectPos);
};

}  // namespace valdrek
