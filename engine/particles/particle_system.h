#pragma once
// ParticleSystem: a small deterministic emitter. Particles start at the object's world
// position, fly in straight lines (world space) along the object's forward axis spread
// over a cone, and die at the end of their lifetime or when they strike something.
//
// States: stopped -> Play() -> playing and emitting -> (Stop(), or the end of a non-looping
// duration) -> playing without emitting until the last particle is gone -> stopped. When it
// reaches stopped and `stopActionCallback` is set, the components of its own scene object
// get OnParticleSystemStopped (EndOfFrame phase). Deactivating the object stops and clears
// the system without a report; with `playOnAwake` it restarts when the object is activated.
// Simulation and collisions are the ParticleService's (Physics phase, scaled game time).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/particles/particle_collision_event.h"

namespace valdrek {

class ParticleService;
template <class T>
class TypeBuilder;

class ParticleSystem : public Component {
 public:
  // Settings.
  float duration = 5;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever its object is activated
  float startLifetime = 5;  // seconds a particle lives
  float startSpeed = 5;     // units per second
  float emissionRate = 10;  // particles per second while emitting
  int burstCount = 0;       // particles emitted at once when playing starts
  int maxParticles = 1000;
  float spreadAngle = 25;  // degrees from the forward axis (0: straight ahead)
  bool emission = true;    // whether emitting produces particles (SetEmission)
  bool stopActionCallback = false;
  bool collisionEnabled = false;
  int collidesWithLayers = -1;  // layer mask; -1: every layer
  bool sendCollisionMessages = false;

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
  };

  ParticleSystem() = default;
  // A copy has the same settings, no particles and is stopped.
  ParticleSystem(const ParticleSystem& other) = default;

  // Starts playing (from the start of its duration, with its burst); resumes emitting when
  // it is still winding down after a Stop. Ignored while the object is inactive.
  void Play();
  // Stops emitting; the live particles finish their lives unless `clear` is set.
  void Stop(bool clear = false);
  // Removes every live particle at once.
  void Clear();
  // Turns the output of new particles on or off without changing the play state.
  void SetEmission(bool enabled) { emission = enabled; }
  // Emits `count` particles now (within maxParticles).
  void Emit(int count);

  bool isPlaying() const { return live_.playing; }
  bool isEmitting() const { return live_.playing && live_.emitting && emission; }
  int particleCount() const { return static_cast<int>(live_.particles.size()); }
  const std::vector<Particle>& particles() const { return live_.particles; }
  // Seconds into the current emission cycle.
  float time() const { return live_.time; }

  // Refills `out` with this frame's collision events against `other`; returns their number.
  int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  friend class ParticleService;
  // Runtime state belongs to one object: copies start stopped and empty.
  struct Live {
    std::vector<Particle> particles;
    std::vector<ParticleCollisionEvent> events;  // of the last simulation step
    std::vector<Ref<GameObject>> struck;         // objects hit in it, first hit first
    bool playing = false;
    bool emitting = false;
    float time = 0;
    float emit_carry = 0;
    bool registered = false;
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) = delete;
  };

  void Register();
  // One step of `dt` seconds: move, age, collide, emit.
  void Simulate(float dt, const ParticleCollisionQuery& query);
  // Playing, not emitting and empty: becomes stopped. True when that should be reported.
  bool FinishIfDone();

  Live live_;
};

}  // namespace valdrek
