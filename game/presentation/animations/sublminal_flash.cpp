/*
 * Finds the text once at start, then toggles it from LateUpdate or through the reflected flashGO.
 */
#include "game/presentation/animations/sublminal_flash.h"

#include "engine//ui/text.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"

namespace valdrek {

void SublminalFlash::Start() {
  mytext = GetComponent<Text>();
  if (Text* t = mytext.get()) {
    t->color = txtColor;
    t->set_enabled(true);
  }
}

void SublminalFlash::LateUpdate() {
  if (flash) flashGO();
}

void SublminalFlash::flashGO() {
  // flashBool begins false while Start leaves the text on, so the first blink keeps it shown and
  // the second hides it.
  flashBool = !flashBool;
  if (Text* t = mytext.get()) t->set_enabled(flashBool);
}

void SublminalFlash::Reflect(TypeBuilder<SublminalFlash>& t) {
  t.Field("txtColor", &SublminalFlash::txtColor)
      .Field("flash", &SublminalFlash::flash)
      .Method("flashGO", &SublminalFlash::flashGO);
}

}  // namespace valdrek
