#pragma once
// What a particle struck: the hit a collision query reports and the event a particle
// system keeps for its components to read.
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

class GameObject;

// One hit of a segment against the world.
struct ParticleHit {
  GameObject* object = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
};

// Casts the segment `from` -> `to` against the colliders on the layers of `layer_mask`
// (bit n = layer n); the nearest hit, or nothing. Filled in by the physics layer.
using ParticleCollisionQuery =
    std::function<std::optional<ParticleHit>(Vector3 from, Vector3 to, int layer_mask)>;

// One collision of one particle, as the system's components read it.
struct ParticleCollisionEvent {
  Vector3 intersection{0, 0, 0};
  Vector3 normal{0, 1, 0};
  Vector3 velocity{0, 0, 0};  // of the particle when it struck
  Ref<GameObject> colliderObject;
};

}  // namespace valdrek
