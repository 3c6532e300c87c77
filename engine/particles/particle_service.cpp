#include "engine/particles/particle_service.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace valdrek {

namespace {

bool Runs(const ParticleSystem& s) {
  return s.isActiveAndEnabled() && !s.gameObject().destroyed();
}

// Without a query of its own the service asks the physics world: particles strike the
// colliders on their layers, and the struck object is the collider's own.
std::optional<ParticleHit> PhysicsQuery(Vector3 from, Vector3 to, int layer_mask) {
  RaycastHit hit;
  if (!Physics::Linecast(from, to, layer_mask, hit, QueryTriggerInteraction::Ignore) ||
      hit.collider == nullptr)
    return std::nullopt;
  return ParticleHit{&hit.collider->gameObject(), hit.point, hit.normal};
}

}  // namespace

void ParticleService::Add(ParticleSystem& system) {
  systems_.emplace_back(&system);
}

void ParticleService::Tick(FramePhase phase) {
  if (phase == FramePhase::Physics) {
    Simulate();
  } else if (phase == FramePhase::EndOfFrame) {
    ReportStops();
  }
}

void ParticleService::Simulate() {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const auto& s) { return !s; }),
                 systems_.end());
  const float dt = engine().clock().deltaTime();
  // Handlers may start new systems; they join in the next frame.
  const std::vector<Ref<ParticleSystem>> list = systems_;
  const ParticleCollisionQuery query = query_ ? query_ : ParticleCollisionQuery(PhysicsQuery);
  for (const auto& ref : list)
    if (ParticleSystem* s = ref.get(); s != nullptr && Runs(*s)) s->Simulate(dt, query);
  // Every system has moved before any handler runs.
  for (const auto& ref : list) {
    ParticleSystem* s = ref.get();
    if (s == nullptr || !s->sendCollisionMessages || s->live_.struck.empty()) continue;
    const std::vector<Ref<GameObject>> struck = s->live_.struck;
    Ref<GameObject> own(&s->gameObject());
    for (const auto& other : struck) {
      if (!own || !other) continue;
      SendToOwnComponents(*own, [&](Component& c) {
        if (GameObject* o = other.get()) c.OnParticleCollision(*o);
      });
    }
  }
}

void ParticleService::ReportStops() {
  const std::vector<Ref<ParticleSystem>> list = systems_;
  for (const auto& ref : list) {
    ParticleSystem* s = ref.get();
    if (s == nullptr || !Runs(*s) || !s->FinishIfDone()) continue;
    SendToOwnComponents(s->gameObject(), [](Component& c) { c.OnParticleSystemStopped(); });
  }
}

}  // namespace valdrek
