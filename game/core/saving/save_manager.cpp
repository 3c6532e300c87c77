/*
 * Exposes the three actions by name; each has an empty body, so invoking one saves, loads or
 * deletes nothing.
 */
#include "game/core/saving/save_manager.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"

namespace valdrek {

void SaveManager::Reflect(TypeBuilder<SaveManager>& t) {
  t.Method("do_Save", &SaveManager::do_Save)
      .Method("do_Load", &SaveManager::do_Load)
      .Method("do_DeleteSaved", &SaveManager::do_DeleteSaved);
}

}  // namespace valdrek
