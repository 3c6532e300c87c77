/*
 * Defines the storage for SaveManager's shared Instance, which Awake claims.
 */
#include "game/core/save_manager.h"

#include "engine/core/engine.h"

namespace valdrek {
Ref<SaveManager> SaveManager::Instance;
}
