#pragma once
// PlanetRing: an orbit ring that turns for ever and carries the markers where a ship in
// orbit sits.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_modes.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class PlanetRing : public Component {
 public:
  float duration = 0;
  Vector3 rotationTarget{0, 0, 0};
  TweenRotateMode rotateMode = TweenRotateMode::WorldAxisAdd;
  Ref<Transform> orbitRotationTarget;
  Ref<Transform> orbitPositionTarget;

  void Start() override;

  static void Reflect(TypeBuilder<PlanetRing>& t);
};

// RingParentRotate: turns the object that carries the rings.
class RingParentRotate : public Component {
 public:
  float duration = 0;
  Vector3 rotationTarget{0, 0, 0};
  void Start() override;

  static void Reflect(TypeBuilder<RingParentRotate>& t);
};

// Core: turns the planet's core model.
class Core : public Component {
 public:
  Ref<Transform> coreModelT;
  float duration = 0;
  Vector3 rotationTarget{0, 0, 0};
  void Start() override;

  static void Reflect(TypeBuilder<Core>& t);
};

// PlanetRotation: spins its own object one turn about its local up axis per duration.
class PlanetRotation : public Component {
 public:
  Vector3 rotationTarget{0, 360, 0};
  float _rotateDuration = 0;

  void Start() override { rotatePlanet(_rotateDuration); }
  void rotatePlanet(float rotateDuration);

  static void Reflect(TypeBuilder<PlanetRotation>& t);
};

}  // namespace valdrek
