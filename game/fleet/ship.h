#pragma once
// The ship component lives with the weapons, which read its index for every hit; the fleet
// keeps this include path.
#include "game/weapons/ship.h"
