#pragma once
// The fleet's tests run on the real game scene: FleetWorld loads it and reaches the fleet's
// managers, and puts ships into orbit or reads what a save would write.
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/support/test_world.h"

namespace valdrek {
class MergeManager;
class PlanetRing;
class PoolManager;
class ShipManager;
class ShipsOnPlatform;
class Transform;
}  // namespace valdrek

namespace valdrek::fleet_test {

class FleetWorld {
 public:
  // Loads the game scene and, unless told otherwise, steps past the start steps.
  explicit FleetWorld(testing::TestWorldOptions options = {}, bool start = true);

  testing::TestWorld& w() { return *world_; }
  ShipManager& ships();
  ShipsOnPlatform& platform();
  MergeManager& merge();
  PoolManager& pools();

  // The ship indices of the roster, in roster order.
  std::vector<int> Roster();
  // Puts ships of these indices into orbit at once, as the restore does.
  void PutInOrbit(const std::vector<int>& indices);
  // Steps until the roster holds `count` ships; false after `max_frames`.
  bool StepUntilRoster(size_t count, int max_frames = 600);
  // The level's rings.
  std::vector<PlanetRing*> Rings();
  // Error lines so far.
  std::vector<std::string> Errors();

 private:
  std::unique_ptr<testing::TestWorld> world_;
};

std::string Joined(const std::vector<std::string>& lines);

}  // namespace valdrek::fleet_test
