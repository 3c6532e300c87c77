/*
 * Manages material slots with copy on first write. Slots refer to materials, while instances_ owns
 * the private copies made here; whether a slot is already private is decided by looking its
 * pointer up in that list. Instances stay until the renderer is destroyed, even after their slot
 * is reassigned.
 */
#include "engine/render/renderer.h"

#include "engine/core/transform.h"

namespace valdrek {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sharedMaterials(other.sharedMaterials),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      motionVectorGenerationMode(other.motionVectorGenerationMode),
      lightProbeUsage(other.lightProbeUsage),
      block_(other.block_) {
  // The copied slots still point at the other renderer's instances, which die with it, so those
  // are duplicated here. Asset materials stay shared.
  for (auto& slot : sharedMaterials) {
    if (!other.IsOwn(slot.get())) continue;
    instances_.push_back(std::make_unique<Material>(*slot));
    slot = Ref<Material>(instances_.back().get());
  }
}

Renderer::~Renderer() = default;

Material* Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

void Renderer::set_sharedMaterial(Material* material) {
  if (sharedMaterials.empty()) {
    sharedMaterials.emplace_back(material);
  } else {
    sharedMaterials.front() = Ref<Material>(material);
  }
}

bool Renderer::IsOwn(const Material* material) const {
  if (material == nullptr) return false;
  for (const auto& m : instances_)
    if (m.get() == material) return true;
  return false;
}

Material& Renderer::OwnInstance(size_t slot) {
  // A slot past the end is created along with any empty ones before it, so material() works on a
  // renderer without slots.
  if (slot >= sharedMaterials.size()) sharedMaterials.resize(slot + 1);
  Material* current = sharedMaterials[slot].get();
  if (IsOwn(current)) return *current;
  auto copy = current != nullptr ? std::make_unique<Material>(*current)
                                 : std::make_unique<Material>("Default-Material");
  copy->set_name(copy->name() + " (Instance)");
  instances_.push_back(std::move(copy));
  // The slot points at the heap object, not the vector element, so it stays valid when instances_
  // grows.
  sharedMaterials[slot] = Ref<Material>(instances_.back().get());
  return *instances_.back();
}

Material& Renderer::material() {
  return OwnInstance(0);
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  // Two slots sharing one asset end up with separate copies.
  for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(&OwnInstance(i));
  return out;
}

Bounds Renderer::bounds() const {
  return Bounds(transform().position(), Vector3(0));
}

}  // namespace valdrek
