/*
 * Sets the pause when the key goes down and never clears it, so a second press does not resume
 * play.
 */
#include "game/testbench/pause_zentor.h"

#include "engine/content/registration.h"
#include "engine/core/editor_application.h"
#include "engine/input/input.h"

namespace valdrek {

void PauseZentor::Update() {
  if (Input::GetKeyDown(key)) EditorApplication::set_isPaused(true);
}

void PauseZentor::Reflect(TypeBuilder<PauseZentor>& t) {
  t.Field("key", &PauseZentor::key);
}

}  // namespace valdrek
