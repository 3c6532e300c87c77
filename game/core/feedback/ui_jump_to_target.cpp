/*
 * Runs two tweens on the same transform, a random scatter and then a jump to the target, whose end
 * returns the icon to its pool.
 */
#include "game/core/feedback/ui_jump_to_target.h"

#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "engine/tween/tweens.h"

namespace valdrek {

void UI_JumpToTarget::JumpToTarget(Vector3 target) {
  Transform& t = transform();
  const Vector2 c = Random::insideUnitCircle();
  const Vector3 p = t.position();
  const float d1 = Random::Range(0.3f, 0.5f);
  const float s = Random::Range(0.1f, 0.2f);
  DOMove(t, Vector3(p.x + 150.0f * c.x, p.y + 150.0f * c.y, p.z), d1)
      .SetEase(TweenEase::InOutSine)
      .SetDelay(s);
  const int power = Random::Range(1, 4);
  const float d2 = Random::Range(0.3f, 0.5f);
  Ref<UI_JumpToTarget> self(this);
  // The delay lets the scatter finish first, with 0.01 s to spare, so the two tweens do not both
  // move the icon. With s 0.1, d1 0.3 and d2 0.5 the jump starts at 0.41 s and ends at 0.91 s.
  DOJump(t, target, static_cast<float>(power), 1, d2).SetDelay(d1 + 0.01f + s).OnComplete([self] {
    if (self) self->doDespawn();
  });
}

void UI_JumpToTarget::doDespawn() {
  TemplatePool::Despawn(gameObject(), 0);
}

}  // namespace valdrek
