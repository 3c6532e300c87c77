#pragma once
// ParticleDespawn: returns a particle effect to its pool when its system stops.
#include "engine/core/component.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

class ParticleDespawn : public Component {
 public:
  void OnParticleSystemStopped() override { TemplatePool::Despawn(gameObject(), 0); }
};

}  // namespace valdrek
