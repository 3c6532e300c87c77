/*
 * Plays the shared floating-text animation on this object and despawns it from the callback that
 * ends the rise.
 */
#include "game/presentation/animations/ui_perfect_text_anim.h"

#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/ui/text.h"
#include "game/presentation/animations/floating_text.h"

namespace valdrek {

void UI_PerfectTextAnim::Awake() {
  text = GetComponent<Text>();
}

void UI_PerfectTextAnim::doMoveUp(std::string value) {
  Ref<UI_PerfectTextAnim> self(this);
  PlayFloatingText(transform(), text.get(), value, kRise, [self] {
    if (self) self->doDespawn();
  });
}

void UI_PerfectTextAnim::doDespawn() {
  // The rise ends at 2.25 s and the fade-out at 1.49 s, so the text is already invisible when the
  // object goes back, about 2.3 s after doMoveUp.
  TemplatePool::Despawn(gameObject(), 0.05f);
}

void UI_PerfectTextAnim::Reflect(TypeBuilder<UI_PerfectTextAnim>& t) {
  t.Field("text", &UI_PerfectTextAnim::text)
      .Method("doMoveUp", &UI_PerfectTextAnim::doMoveUp)
      .Method("doDespawn", &UI_PerfectTextAnim::doDespawn);
}

}  // namespace valdrek
