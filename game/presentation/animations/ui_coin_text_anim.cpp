/*
 * Plays the shared floating-text animation on this object's text and returns the object to its
 * pool afterwards. Awake finds the text that doMoveUp passes on.
 */
#include "game/presentation/animations/ui_coin_text_anim.h"

#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/ui/text.h"
#include "game/presentation/animations/floating_text.h"

namespace valdrek {

void UI_CoinTextAnim::Awake() {
  text = GetComponent<Text>();
}

void UI_CoinTextAnim::doMoveUp(std::string value) {
  // The callback runs when the rise ends, by which time this component may be gone, so it checks
  // the reference first.
  Ref<UI_CoinTextAnim> self(this);
  PlayFloatingText(transform(), text.get(), value, kRise, [self] {
    if (self) self->doDespawn();
  });
}

void UI_CoinTextAnim::doDespawn() {
  TemplatePool::Despawn(gameObject(), 0.05f);
}

void UI_CoinTextAnim::Reflect(TypeBuilder<UI_CoinTextAnim>& t) {
  t.Field("text", &UI_CoinTextAnim::text)
      .Method("doMoveUp", &UI_CoinTextAnim::doMoveUp)
      .Method("doDespawn", &UI_CoinTextAnim::doDespawn);
}

}  // namespace valdrek
