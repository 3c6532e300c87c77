#pragma once
// The few seconds of play every save and template input gets: the saved fleet comes back
// into orbit and fires, every pressable button is pressed twice a second (buying, merging,
// upgrading, the offers), the planet is tapped (missiles), and a loss of focus and the quit
// save what became of it.
#include <cstddef>
#include <cstdint>

namespace valdrek {
class Engine;
}

namespace valdrek::fuzz {

// What the session reached, so the seeds can be held to reaching the fleet and the weapons.
struct SessionReach {
  size_t most_ships_in_orbit = 0;
  int highest_ship_index = -1;   // of a ship in orbit; -1 with none
  size_t most_ships_firing = 0;  // ships in orbit with their burst fire running
  int64_t merges = 0;            // merges bought
  bool planet_damaged = false;   // by the ships or the missiles
  bool won = false;              // the planet was destroyed
};

// Frames of the session: long enough for four saved ships to come back, fly, merge and
// fire, short enough to keep an input under a second with the sanitizers.
inline constexpr int kSessionFrames = 300;

// The game scene is loaded; plays the session and sends the quit.
SessionReach PlaySession(Engine& engine);

}  // namespace valdrek::fuzz
