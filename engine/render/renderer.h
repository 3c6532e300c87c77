#pragma once
// Renderer: the common part of everything that draws — its material slots, per-renderer
// property block, shadow, motion-vector and light-probe settings, and world bounds.
// Data only; no drawing happens in the engine layer.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"

namespace valdrek {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class MotionVectorGenerationMode { Camera, Object, ForceNoMotion };
enum class LightProbeUsage { Off, BlendProbes, UseProxyVolume, CustomProvided };

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy takes the same shared materials and its own copies of this renderer's own
  // material instances.
  Renderer(const Renderer& other);
  ~Renderer() override;

  // Material slots; assets usually, or this renderer's own instances (see material()).
  std::vector<Ref<Material>> sharedMaterials;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  MotionVectorGenerationMode motionVectorGenerationMode = MotionVectorGenerationMode::Object;
  LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;

  // The first slot; null when there is none.
  Material* sharedMaterial() const;
  // Puts `material` in the first slot (adding the slot when there is none).
  void set_sharedMaterial(Material* material);
  // This renderer's own copy of the first slot's material, made on first use (from a
  // blank material when the slot is empty) and put in the slot; later calls return it.
  Material& material();
  // Own copies of every slot, as material() does for the first.
  std::vector<Material*> materials();

  // Copies the renderer's current block into `out` (replacing what `out` held).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  // Replaces the renderer's block; an empty block clears it.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }

  // World-space box around what this renderer draws.
  virtual Bounds bounds() const;

 private:
  Material& OwnInstance(size_t slot);
  bool IsOwn(const Material* material) const;

  MaterialPropertyBlock block_;
  std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace valdrek
