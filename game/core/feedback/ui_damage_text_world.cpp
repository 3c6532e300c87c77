/*
 * Plays one rising number from pop-in to despawn. The start point is scattered first, then the
 * scale, move and fade tweens run side by side, and the end of the move, the longest of them,
 * sends the object back.
 */
#include "game/core/feedback/ui_damage_text_world.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "engine/tween/tweens.h"
#include "game/core/lists/extension_methods.h"

namespace valdrek {

void UI_DamageTextWorld::doMoveUp(LargeNumber value) {
  if (text) {
    text->text = ExtensionMethods::Score2dec(value);
    DOFade(*text, 1.0f, 0.1f);
  }
  Transform& t = transform();
  // The last use left a pooled number at full scale, so the pop-in has to start from small again.
  t.set_localScale(Vector3(0.1f));
  const Vector3 p = t.position();
  const float x = Random::Range(p.x - 20.0f, p.x + 20.0f);
  const float y = Random::Range(p.y - 20.0f, p.y + 20.0f);
  t.set_position(Vector3(x, y, p.z));
  DOScale(t, Vector3(1.0f), 0.5f).SetEase(TweenEase::OutSine);
  // Measured from the scattered y, so the climb is 100 to 250 units wherever the number starts.
  const float top = Random::Range(y + 100.0f, y + 250.0f);
  Ref<UI_DamageTextWorld> self(this);
  DOMove(t, Vector3(x, top, p.z), 2.25f).SetEase(TweenEase::InOutSine).OnComplete([self] {
    if (self) self->doDespawn();
  });
  if (text) DOFade(*text, 0.0f, 0.3f).SetDelay(1.19f);
}

void UI_DamageTextWorld::doDespawn() {
  TemplatePool::Despawn(gameObject(), 0.05f);
}

void UI_DamageTextWorld::Reflect(TypeBuilder<UI_DamageTextWorld>& t) {
  t.Field("text", &UI_DamageTextWorld::text);
}

}  // namespace valdrek
