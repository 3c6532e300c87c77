#pragma once
// Registers ParticleSystem with the TypeRegistry, so scenes and templates can carry it.
// Safe to call more than once.
namespace valdrek {
void RegisterParticleTypes();
}
