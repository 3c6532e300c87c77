/*
 * On each spawn, schedules the object's return to its pool after delayDespawn seconds, unless
 * dontAutoDespawn leaves that to an explicit despawn call with the same delay.
 */
#include "game/core/feedback/despawn_timer.h"

#include "engine/content/registration.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

void DespawnTimer::OnSpawn() {
  if (!dontAutoDespawn) despawn();
}

void DespawnTimer::despawn() {
  TemplatePool::Despawn(gameObject(), delayDespawn);
}

void DespawnTimer::Reflect(TypeBuilder<DespawnTimer>& t) {
  t.Field("delayDespawn", &DespawnTimer::delayDespawn)
      .Field("dontAutoDespawn", &DespawnTimer::dontAutoDespawn)
      .Method("despawn", &DespawnTimer::despawn);
}

}  // namespace valdrek
