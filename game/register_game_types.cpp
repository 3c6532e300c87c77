#include "game/register_game_types.h"

namespace valdrek {
void RegisterGameTypes() {}
}  // namespace valdrek
