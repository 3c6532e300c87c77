/*
 * Describes ParticleSystem to the content registry: its settings, three of its methods and a range
 * check on its particle limit. The work sits in the initialiser of a local static, so repeated
 * calls register nothing twice.
 */
#include "engine/particles/register_particle_types.h"

#include "engine/content/registration.h"
#include "engine/particles/particle_system.h"

namespace valdrek {

namespace {
// Applies only in the validator below; Emit uses maxParticles as it finds it.
constexpr int kMaxParticlesFromContent = 100000;
}

void RegisterParticleTypes() {
  // The language runs this initialiser once, even when threads make the first call together.
  static const bool done = [] {
    // Member pointers carry no default arguments, so Stop is registered as taking its `clear`
    // flag.
    RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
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
          // Both ends are allowed: 0 and 100000 give an empty message, -1 and 100001 give the
          // error text.
          return s.maxParticles < 0 || s.maxParticles > kMaxParticlesFromContent
                     ? "maxParticles must be 0 to " + std::to_string(kMaxParticlesFromContent)
                     : std::string();
        });
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
