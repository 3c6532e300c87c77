#pragma once
// WeaponCollider: a physics prototype. It remembers where it first touched an object on
// the planet-piece layer, and its designer buttons drop it and put it back.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "game/planet/planet_layers.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class Rigidbody;
template <class T>
class TypeBuilder;

class WeaponCollider : public Component {
 public:
  static constexpr int planetLayer = PlanetPieceLayer;

  ContactPoint contactPoint;
  bool hasContactPoint = false;
  Ref<Rigidbody> rb;

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
  // Designer buttons.
  void doFall();
  void resetPosition();

  static void Reflect(TypeBuilder<WeaponCollider>& t);

 private:
  Vector3 rememberPos{0, 0, 0};
  BenchFault fault_;
};

}  // namespace valdrek
