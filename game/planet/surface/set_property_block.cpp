/*
 * Sends the clock to the object's renderer at each update through one reused property block, and
 * sets the time to zero on destruction.
 */
#include "game/planet/surface/set_property_block.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace valdrek {

void SetPropertyBlock::Awake() {
  block_ = MaterialPropertyBlock();
  has_block_ = true;
  renderer_ = GetComponent<Renderer>();
}

void SetPropertyBlock::Update() {
  // Nothing is sent until Awake has run.
  if (!has_block_ || !renderer_) return;
  block_.SetFloat(kTimeProperty, Time::time());
  renderer_->SetPropertyBlock(block_);
}

void SetPropertyBlock::OnDestroy() {
  if (!renderer_) return;
  block_.SetFloat(kTimeProperty, 0);
  renderer_->SetPropertyBlock(block_);
}

}  // namespace valdrek
