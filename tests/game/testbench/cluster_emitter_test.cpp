/*
 * Checks a component that clones templates once, shows the hidden clones one by one, moves the
 * shown ones forward and hides them again when their lifetime is up. MakeEmitter sets every field
 * before the world has stepped, since the clones are made in the first step from whatever the
 * fields then hold. Tests then step by frames or seconds and read the emitter's clone list and
 * each clone's active flag.
 */
#include "game/testbench/cluster_emitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;

constexpr Vector3 kEmitterPosition{5, 1, 2};

class ClusterEmitterTest : public ::testing::Test {
 protected:
  // An emitter at kEmitterPosition facing +X, with one template (not started yet).
  ClusterEmitter& MakeEmitter(int max_clusters, float spawn_rate, float life_time) {
    Engine& e = world_.engine();
    GameObject& templ = e.CreateGameObject("Rock");
    templ.transform().set_position({0, -50, 0});
    GameObject& go = e.CreateGameObject("Emitter");
    go.transform().set_position(kEmitterPosition);
    // A quarter turn about y takes forward from +Z to +X, so drift shows in x alone and the spawn
    // disc lies in y and z.
    go.transform().set_rotation(math::Euler(0, 90, 0));
    auto& emitter = go.AddComponent<ClusterEmitter>();
    emitter.Clusters.emplace_back(&templ.transform());
    emitter.MaxClusters = max_clusters;
    emitter.SpawnRate = spawn_rate;
    emitter.LifeTime = life_time;
    emitter.ClusterAcceleration = 6;
    emitter.Size = {2, 3};
    emitter.Shape = {1, 2};
    return emitter;
  }
  static std::vector<bool> Shown(const ClusterEmitter& emitter) {
    std::vector<bool> out;
    for (const auto& c : emitter.clusters()) out.push_back(c->gameObject().activeSelf());
    return out;
  }
  float dt() { return world_.engine().clock().frameTime(); }
  TestWorld world_;
};

TEST_F(ClusterEmitterTest, NoClustersWantedMakesNoClonesAndTheRoutineFindsNothing) {
  auto& emitter = MakeEmitter(0, 0.1f, 1);
  world_.Step(30);
  EXPECT_TRUE(emitter.clusters().empty());
  EXPECT_TRUE(Errors(world_).empty());
}

TEST_F(ClusterEmitterTest, TheStartClonesHiddenAndTheFirstPassShowsOneOnTheDisc) {
  // With 100 seconds between passes and a lifetime of 100, only the first pass falls inside this
  // test and nothing expires.
  auto& emitter = MakeEmitter(3, 100, 100);
  world_.Step();
  ASSERT_EQ(emitter.clusters().size(), 3u);
  EXPECT_EQ(Shown(emitter), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(emitter.clustersLifetime().size(), 3u);
  for (const auto& c : emitter.clusters()) {
    // Drawn between the two numbers of Size, 2 and 3, and equal on all three axes.
    const float scale = c->localScale().x;
    EXPECT_GE(scale, 2);
    EXPECT_LE(scale, 3);
    EXPECT_EQ(c->localScale(), Vector3(scale));
    EXPECT_EQ(c->gameObject().name(), "Rock");
  }
  // The shown clone sits on the disc across +X, then drifted one frame along +X.
  const Vector3 offset = emitter.clusters()[0]->position() - kEmitterPosition;
  EXPECT_NEAR(offset.x, 6 * dt(), 1e-4f);
  EXPECT_LE(glm::length(Vector2(offset.y, offset.z)), 2.0f);
  EXPECT_FLOAT_EQ(emitter.clustersLifetime()[0], dt());
  // The hidden ones wait at the emitter.
  EXPECT_EQ(emitter.clusters()[1]->position(), kEmitterPosition);
}

TEST_F(ClusterEmitterTest, OneCloneReappearsPerSpawnRateUntilAllAreShown) {
  auto& emitter = MakeEmitter(3, 0.5f, 100);
  world_.Step();
  // The first step shows one clone. At 0.45 seconds the second is not yet due, at 0.55 it is, and
  // at 1.05 the third is too; later passes find none hidden.
  world_.StepSeconds(0.45);
  EXPECT_EQ(Shown(emitter), (std::vector<bool>{true, false, false}));
  world_.StepSeconds(0.1);
  EXPECT_EQ(Shown(emitter), (std::vector<bool>{true, true, false}));
  world_.StepSeconds(0.5);
  EXPECT_EQ(Shown(emitter), (std::vector<bool>{true, true, true}));
  world_.StepSeconds(1);
  EXPECT_EQ(Shown(emitter), (std::vector<bool>{true, true, true}));
}

TEST_F(ClusterEmitterTest, AShownCloneDriftsForwardAndHidesWhenItsLifetimeIsUp) {
  auto& emitter = MakeEmitter(1, 100, 0.5f);
  world_.Step();
  // Clones are hidden, not destroyed, so this reference stays good to the end of the test.
  Transform& clone = *emitter.clusters()[0];
  const Vector3 first = clone.position();
  world_.Step(10);
  // The movement is linear, so ClusterAcceleration acts as a speed: ten frames at 6 units per
  // second cover 60 * dt.
  EXPECT_NEAR(clone.position().x - first.x, 10 * 6 * dt(), 1e-3f);
  EXPECT_NEAR(clone.position().y, first.y, 1e-6f);
  world_.StepSeconds(0.3);
  EXPECT_TRUE(clone.gameObject().activeSelf());
  world_.StepSeconds(0.2);
  EXPECT_FALSE(clone.gameObject().activeSelf());
  const Vector3 hidden_at = clone.position();
  world_.Step(10);
  EXPECT_EQ(clone.position(), hidden_at);  // hidden clones stand still
}

TEST_F(ClusterEmitterTest, WithoutTemplatesOneErrorLineAndNothingIsEmitted) {
  auto& emitter = MakeEmitter(5, 0.1f, 1);
  // Must come before the first step, which does the cloning. Twenty frames then still give a
  // single error line.
  emitter.Clusters.clear();
  world_.Step(20);
  EXPECT_TRUE(emitter.clusters().empty());
  EXPECT_EQ(Errors(world_),
            std::vector<std::string>{
                "ClusterEmitter on 'Emitter': no Clusters to clone; nothing emitted"});
}

}  // namespace
}  // namespace valdrek
