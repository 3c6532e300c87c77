#include "game/core/saving/saveable_entity.h"

#include <random>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

std::string SaveableIdOf(const Component& component) {
  const auto* entity = component.GetComponent<SaveableEntity>();
  return entity != nullptr ? entity->ID() : std::string();
}

void SaveableEntity::CaptureState() {
  for (const auto& c : gameObject().components())
    if (auto* s = dynamic_cast<ISaveable*>(c.get())) s->CaptureState();
}

void SaveableEntity::RestoreState() {
  for (const auto& c : gameObject().components())
    if (auto* s = dynamic_cast<ISaveable*>(c.get())) s->RestoreState();
}

std::string NewGuidText() {
  // Identifiers must differ between designers' machines, so this draws from the system
  // source rather than the engine's seeded generator.
  // 128 bits of seed, as many as an identifier holds.
  std::random_device rd;
  std::seed_seq seed{rd(), rd(), rd(), rd()};
  std::mt19937_64 gen(seed);
  // A version 4 (random) identifier: version nibble 4, variant bits 10.
  const uint64_t hi = (gen() & ~0xF000ULL) | 0x4000ULL;
  const uint64_t lo = (gen() & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 32; ++i) {
    const uint64_t word = i < 16 ? hi : lo;
    const int shift = (15 - (i % 16)) * 4;
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    out += kHex[(word >> shift) & 0xF];
  }
  return out;
}

void SaveableEntity::GenerateID() {
  id = NewGuidText();
}

void SaveableEntity::Awake() {
  if (id.empty()) Debug::LogError(gameObject().name() + "save id is blank ");
}

void SaveableEntity::Reflect(TypeBuilder<SaveableEntity>& t) {
  t.Field("id", &SaveableEntity::id).Method("GenerateID", &SaveableEntity::GenerateID);
}

}  // namespace valdrek
