#pragma once
// ImpulseSource: starts camera shakes. Every ImpulseListener of the current engine hears
// every impulse, wherever the source stands.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/vcam/impulse_definition.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class ImpulseSource : public Component {
 public:
  ImpulseDefinition impulseDefinition;
  // Direction and strength of an impulse made without one.
  Vector3 defaultVelocity{0, -1, 0};

  // A shake along defaultVelocity with the definition as it stands now.
  void GenerateImpulse();
  void GenerateImpulseWithVelocity(Vector3 velocity);

  static void Reflect(TypeBuilder<ImpulseSource>& t);
};

}  // namespace valdrek
