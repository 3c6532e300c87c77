#pragma once
// Debris: a piece knocked off the planet returns to its pool five seconds later.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Debris : public Component {
 public:
  void DelayedDespawn() {
    if (gameObject().activeSelf()) TemplatePool::Despawn(gameObject(), 5.0f);
  }

  static void Reflect(TypeBuilder<Debris>& t);
};

}  // namespace valdrek
