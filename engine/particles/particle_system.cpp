/*
 * Emits, moves and retires particles, keeping all runtime state in live_. Play starts a cycle and
 * enrols the system with the particle service, which then drives it: Simulate in the physics
 * phase, FinishIfDone at the end of the frame. Simulate ages and moves the existing particles,
 * records what they strike for GetCollisionEvents, and emits last, so a particle emitted there
 * first moves in the following step.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_service.h"

namespace valdrek {

void ParticleSystem::Register() {
  if (live_.registered) return;
  // The flag outlives OnDisable, so replaying never adds a second entry; a copy starts with it
  // unset and enrols itself.
  live_.registered = true;
  engine().Get<ParticleService>().Add(*this);
}

void ParticleSystem::Play() {
  // Templates and inactive objects do not simulate.
  if (gameObject().is_template() || !isActiveAndEnabled()) return;
  Register();
  // Only a system that is already emitting is left alone. One that is winding down gets a new
  // cycle and burst, and its remaining particles stay and count toward maxParticles.
  if (live_.playing && live_.emitting) return;
  live_.playing = true;
  live_.emitting = true;
  live_.time = 0;
  live_.emit_carry = 0;
  if (emission) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  live_.emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  live_.particles.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Vector3 origin = transform().position();
  const Quaternion rotation = transform().rotation();
  // Beyond 89 degrees the cone construction below degenerates.
  const float spread = std::tan(glm::radians(std::min(spreadAngle, 89.0f)));
  RandomSource& random = engine().random();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Vector3 local = math::kForward;
    if (spreadAngle > 0) {
      // A point in the unit disc is scaled by the tangent and placed at depth 1: at 45 degrees the
      // rim point (1, 0) gives (1, 0, 1), which lies 45 degrees off the axis.
      const Vector2 c = random.insideUnitCircle();
      local = glm::normalize(Vector3(c.x * spread, c.y * spread, 1.0f));
    }
    live_.particles.push_back({origin, rotation * local * startSpeed, 0.0f, startLifetime});
  }
}

void ParticleSystem::Simulate(float dt, const ParticleCollisionQuery& query) {
  // Cleared even when dt is 0, so a paused step does not send the previous step's collisions
  // again.
  live_.events.clear();
  live_.struck.clear();
  if (dt <= 0) return;
  const bool collide = collisionEnabled && static_cast<bool>(query);
  auto& list = live_.particles;
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Particle p = list[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    const Vector3 to = p.position + p.velocity * dt;
    if (collide) {
      std::optional<ParticleHit> hit = query(p.position, to, collidesWithLayers);
      if (hit && hit->object != nullptr) {
        live_.events.push_back({hit->point, hit->normal, p.velocity, Ref<GameObject>(hit->object)});
        const bool known = std::any_of(live_.struck.begin(), live_.struck.end(),
                                       [&](const auto& r) { return r.get() == hit->object; });
        // An object is listed once however many particles hit it, so the service notifies per
        // object, while events keeps every hit.
        if (!known) live_.struck.emplace_back(hit->object);
        continue;
      }
    }
    p.position = to;
    // Compacts in place: kept never exceeds i, so no unread particle is overwritten and the order
    // is preserved.
    list[kept++] = p;
  }
  list.resize(kept);

  if (!live_.playing || !live_.emitting) return;
  const float before = live_.time;
  live_.time += dt;
  const bool cycle_over = !looping && live_.time >= duration;
  // The last step of a non-looping cycle emits only up to its end.
  const float emit_dt = cycle_over ? std::max(0.0f, duration - before) : dt;
  if (emission && emissionRate > 0) {
    // The fraction carries over: at 10 per second and dt 0.04 the carry goes 0.4, 0.8, 1.2, so the
    // third step emits one and keeps 0.2.
    live_.emit_carry += emissionRate * emit_dt;
    const int n = static_cast<int>(std::floor(live_.emit_carry));
    live_.emit_carry -= static_cast<float>(n);
    Emit(n);
  }
  if (cycle_over) {
    live_.emitting = false;
  } else if (looping && duration > 0 && live_.time >= duration) {
    live_.time = std::fmod(live_.time, duration);
  }
}

bool ParticleSystem::FinishIfDone() {
  if (!live_.playing || live_.emitting || !live_.particles.empty()) return false;
  // Cleared whether or not a callback is wanted, so one stop is reported at most once.
  live_.playing = false;
  return stopActionCallback;
}

int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (const auto& e : live_.events)
    if (e.colliderObject.get() == &other) out.push_back(e);
  return static_cast<int>(out.size());
}

void ParticleSystem::OnEnable() {
  if (!playOnAwake) return;
  // With both flags down Play cannot take its already-emitting exit, so enabling starts a fresh
  // cycle with its burst.
  live_.playing = false;
  live_.emitting = false;
  Clear();
  Play();
}

void ParticleSystem::OnDisable() {
  live_.playing = false;
  live_.emitting = false;
  live_.particles.clear();
  live_.events.clear();
  live_.struck.clear();
}

namespace {
constexpr int kMaxParticlesFromContent = 100000;
}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("emission", &ParticleSystem::emission)
      .Field("stopActionCallback", &ParticleSystem::stopActionCallback)
      .Field("collisionEnabled", &ParticleSystem::collisionEnabled)
      .Field("collidesWithLayers", &ParticleSystem::collidesWithLayers)
      .Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      // Counts from content drive emission loops and memory: kept to what an effect uses.
      .Validate([](const ParticleSystem& s) {
        // Zero passes and gives a system that never emits, as the loop in Emit ends at once.
        return s.maxParticles < 0 || s.maxParticles > kMaxParticlesFromContent
                   ? "maxParticles must be 0 to " + std::to_string(kMaxParticlesFromContent)
                   : std::string();
      });
}

}  // namespace valdrek
