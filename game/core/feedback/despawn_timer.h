#pragma once
// DespawnTimer: returns a pooled effect to its pool a set time after it was spawned.
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class DespawnTimer : public Component {
 public:
  float delayDespawn = 0.05f;
  bool dontAutoDespawn = false;

  void OnSpawn() override;
  void despawn();

  static void Reflect(TypeBuilder<DespawnTimer>& t);
};

}  // namespace valdrek
