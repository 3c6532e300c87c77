/*
 * Starts the delayed return to the pool at spawn, unless dontAutoDespawn leaves despawn() to
 * another caller.
 */
#include "game/core/feedback/despawn_timer.h"

#include "engine/pool/template_pool.h"

namespace valdrek {

void DespawnTimer::OnSpawn() {
  if (!dontAutoDespawn) despawn();
}

void DespawnTimer::despawn() {
  TemplatePool::Despawn(gameObject(), delayDespawn);
}

}  // namespace valdrek
