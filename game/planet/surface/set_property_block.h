#pragma once
// SetPropertyBlock: feeds the surface shader the game clock as "_Vreme".
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"

namespace valdrek {

class Renderer;

class SetPropertyBlock : public Component {
 public:
  static constexpr const char* kTimeProperty = "_Vreme";

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  MaterialPropertyBlock block_;
  Ref<Renderer> renderer_;
  bool has_block_ = false;
};

}  // namespace valdrek
