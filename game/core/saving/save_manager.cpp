#include "game/core/saving/save_manager.h"

#include "engine/core/engine.h"

namespace valdrek {}
