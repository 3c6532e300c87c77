/*
 * Builds a test world around the game scene and hands out the fleet's objects in it. The ship and
 * pool managers come from their static Instance, the platform and the merge manager from a search
 * of the scene, so the scene must have loaded before they are asked for. Ships go in through the
 * platform and are read back from the ship manager's roster.
 */
#include "tests/game/fleet/fleet_world.h"

#include <gtest/gtest.h>

#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/level/game_manager.h"
#include "game/fleet/merge_manager.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "game/planet/planet_ring.h"

namespace valdrek::fleet_test {

FleetWorld::FleetWorld(testing::TestWorldOptions options, bool start)
    : world_(std::make_unique<testing::TestWorld>(options)) {
  // EXPECT_TRUE records a failed load, with the error lines as its message, and lets the
  // constructor run on.
  EXPECT_TRUE(world_->LoadScene("game")) << Joined(Errors());
  if (start) world_->Step(2);
}

ShipManager& FleetWorld::ships() {
  return *ShipManager::Instance;
}

ShipsOnPlatform& FleetWorld::platform() {
  return *world_->Find<ShipsOnPlatform>();
}

MergeManager& FleetWorld::merge() {
  return *world_->Find<MergeManager>();
}

PoolManager& FleetWorld::pools() {
  return *PoolManager::Instance;
}

std::vector<int> FleetWorld::Roster() {
  std::vector<int> out;
  // Empty references are skipped, so the result can be shorter than the ShipsInOrbit size that
  // StepUntilRoster compares.
  for (const auto& s : ships().ShipsInOrbit)
    if (s) out.push_back(s->shipIndex);
  return out;
}

void FleetWorld::PutInOrbit(const std::vector<int>& indices) {
  for (int i : indices) platform().LaunchSavedShips(i);
}

bool FleetWorld::StepUntilRoster(size_t count, int max_frames) {
  return world_->StepUntil([&] { return ships().ShipsInOrbit.size() == count; }, max_frames);
}

std::vector<PlanetRing*> FleetWorld::Rings() {
  GameManager* gm = GameManager::Instance.get();
  if (gm == nullptr || !gm->levelParent) return {};
  return gm->levelParent->GetComponentsInChildren<PlanetRing>();
}

std::vector<std::string> FleetWorld::Errors() {
  std::vector<std::string> out;
  for (const auto& e : world_->log().entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace valdrek::fleet_test
