/*
 * Casts rays and segments into small scenes and checks which collider is met, where, and under
 * which filters: layers, triggers, maximum distance, and active or enabled state. The queries are
 * static calls that take no engine, so each scene gets an engine of its own that ends with its
 * scope. Expected distances are worked out by hand from the placed shapes, in world units from the
 * ray's origin. Except after the destruction of an object, no step runs before a query, so queries
 * must see objects as they stand at the call.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_scene.h"

namespace valdrek {
namespace {

using physics_test::Ball;
using physics_test::Block;
using physics_test::ExpectNear;
using physics_test::Quad;

// These are layer numbers, not masks. A query wants the bit, so layer 6 is passed as 1 << 6 = 64.
constexpr int kPieceLayer = 6;
constexpr int kBodyLayer = 8;

TEST(RaycastTest, HitsEachShapeAtTheRightPointNormalAndDistance) {
  struct Case {
    const char* label;
    std::function<GameObject&(Engine&)> build;
    Vector3 origin, direction;
    Vector3 point, normal;
    float distance;
  };
  // Each scene holds one target, built inside the loop by its lambda, because the engine it goes
  // into does not exist until then.
  const Case cases[] = {
      {"sphere",
       [](Engine& e) -> GameObject& {
         return Ball(e, "s", {0, 0, 5}, 1);
       },
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 4},
       {0, 0, -1},
       4},
      {"sphere from the side, unnormalised direction",
       [](Engine& e) -> GameObject& {
         // The direction has length 3, yet the expected distance is 10 - 1 = 9 and not 3:
         // distances are not counted in multiples of the direction.
         return Ball(e, "s", {0, 0, 5}, 1);
       },
       {10, 0, 5},
       {-3, 0, 0},
       {1, 0, 5},
       {1, 0, 0},
       9},
      {"sphere under a non-uniform scale (largest component)",
       [](Engine& e) -> GameObject& {
         GameObject& g = Ball(e, "s", {0, 0, 10}, 0.5f);
         // A sphere stays round under uneven scale and takes the largest component: 0.5 x 2 = 1,
         // so the front is at 10 - 1 = 9. The z scale alone would put it at 9.5.
         g.transform().set_localScale({1, 2, 1});
         return g;
       },
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 9},
       {0, 0, -1},
       9},
      {"box",
       [](Engine& e) -> GameObject& {
         return Block(e, "b", {0, 0, 5}, {2, 2, 2});
       },
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 4},
       {0, 0, -1},
       4},
      {"box turned 45 degrees about y",
       [](Engine& e) -> GameObject& {
         GameObject& g = Block(e, "b", {0, 0, 5}, {2, 2, 2});
         // The turned box shows an edge to the ray, half a diagonal (1.414214) before its centre.
         // At x = 0.5 the face has receded by another 0.5, so the hit is at 5 - 1.414214 + 0.5 =
         // 4.085786.
         g.transform().set_eulerAngles({0, 45, 0});
         return g;
       },
       {0.5f, 0, 0},
       {0, 0, 1},
       {0.5f, 0, 4.085786f},
       {0.707107f, 0, -0.707107f},
       4.085786f},
      {"box stretched along z with a centre offset",
       [](Engine& e) -> GameObject& {
         GameObject& g = Block(e, "b", {0, 0, 10}, {1, 1, 1});
         // The offset is in local units and is scaled with the object: 0.25 x 4 = 1 moves the
         // centre to z = 11. The half depth becomes 0.5 x 4 = 2, which puts the front at 9.
         g.GetComponent<BoxCollider>()->center = {0, 0, 0.25f};
         g.transform().set_localScale({1, 1, 4});
         return g;
       },
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 9},
       {0, 0, -1},
       9},
      {"mesh",
       [](Engine& e) -> GameObject& {
         GameObject& g = e.CreateGameObject("m");
         g.transform().set_position({0, 0, 6});
         g.AddComponent<MeshCollider>().set_sharedMesh(Quad(-1, -1, 1, 1));
         return g;
       },
       {0.25f, 0.5f, 0},
       {0, 0, 1},
       {0.25f, 0.5f, 6},
       {0, 0, -1},
       6},
      {"mesh scaled and tilted",
       [](Engine& e) -> GameObject& {
         GameObject& g = e.CreateGameObject("m");
         g.transform().set_position({0, 0, 6});
         g.transform().set_localScale({3, 3, 1});
         // Scaled to 3 x 3 and then turned, the quad covers x from -3 to 0 and y from 0 to 3. The
         // ray at (-2, 2) would miss if either the scale or the turn were left out. It also lands
         // on the diagonal the two triangles share, so a gap between them would show up as a miss.
         g.transform().set_eulerAngles({0, 0, 90});
         g.AddComponent<MeshCollider>().set_sharedMesh(Quad(0, 0, 1, 1));
         return g;
       },
       {-2, 2, 0},
       {0, 0, 1},
       {-2, 2, 6},
       {0, 0, -1},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Engine engine;
    GameObject& target = c.build(engine);
    RaycastHit hit;
    // A miss ends the test here, because the checks below follow the pointers in the hit.
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    ExpectNear(hit.point, c.point, 1e-4f);
    ExpectNear(hit.normal, c.normal, 1e-4f);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_EQ(&hit.collider->gameObject(), &target);
    // No target has a rigid body, so the hit carries the collider's own transform.
    EXPECT_EQ(hit.transform, &target.transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Stopping short of the surface misses.
    EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, c.distance - 0.01f));
    EXPECT_TRUE(Physics::Raycast(c.origin, c.direction, c.distance + 0.01f));
  }
}

TEST(RaycastTest, MeshTrianglesAreMetOnlyFromTheFront) {
  struct Case {
    const char* label;
    Vector3 euler, scale;
    Vector3 origin, direction;
    bool hits;
  };
  // The quad faces -z, so a ray going +z meets its front. A half turn about y makes it face +z. A
  // negative x scale leaves the square in the same place but reverses the winding of its
  // triangles, which also swaps the front. Both origins, z = 0 and z = 12, are 6 away from the
  // wall.
  const Case cases[] = {
      {"front", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, true},
      {"back", {0, 0, 0}, {1, 1, 1}, {0, 0, 12}, {0, 0, -1}, false},
      {"turned round, seen from behind", {0, 180, 0}, {1, 1, 1}, {0, 0, 12}, {0, 0, -1}, true},
      {"turned round, seen from the front", {0, 180, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, false},
      {"mirrored: the front swaps sides", {0, 0, 0}, {-1, 1, 1}, {0, 0, 0}, {0, 0, 1}, false},
      {"mirrored, from the other side", {0, 0, 0}, {-1, 1, 1}, {0, 0, 12}, {0, 0, -1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Engine engine;
    GameObject& g = engine.CreateGameObject("wall");
    g.transform().set_position({0, 0, 6});
    g.transform().set_eulerAngles(c.euler);
    g.transform().set_localScale(c.scale);
    g.AddComponent<MeshCollider>().set_sharedMesh(Quad(-1, -1, 1, 1));
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, hit), c.hits);
    if (c.hits) {
      EXPECT_NEAR(hit.distance, 6, 1e-4f);
      // The normal has to point back against the ray, also for the mirrored wall, where the scale
      // must not leave it on the wrong side.
      EXPECT_LT(glm::dot(hit.normal, c.direction), 0);
      // The rays run through the middle of the quad, on the diagonal, so either triangle is a
      // valid answer.
      EXPECT_GE(hit.triangleIndex, 0);
    }
  }
}

TEST(RaycastTest, RaysStartingInsideASolidDoNotHitIt) {
  Engine engine;
  Ball(engine, "ball", {0, 0, 0}, 2);
  Block(engine, "box", {10, 0, 0}, {2, 2, 2});
  // Neither ray has the other solid in its path, so a hit could only come from the far wall of the
  // solid it starts in.
  EXPECT_FALSE(Physics::Raycast({0.5f, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, 1, 0}));
  // From inside the ball toward the box: the box is met.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "box");
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
}

// Both objects lie on the ray with the piece in front, so the planet can be returned only when the
// mask leaves out the piece's layer. Neither is on layer 0, so a mask of that bit alone finds
// nothing, just like an empty mask.
TEST(RaycastTest, LayerMaskPicksLayers) {
  Engine engine;
  Block(engine, "piece", {0, 0, 5}, {1, 1, 1}, kPieceLayer);
  Ball(engine, "planet", {0, 0, 10}, 1, kBodyLayer);
  struct Case {
    int mask;
    const char* expected;  // null: no hit
  };
  const Case cases[] = {
      {Physics::kAllLayers, "piece"},
      {1 << kPieceLayer, "piece"},
      {1 << kBodyLayer, "planet"},
      {(1 << kPieceLayer) | (1 << kBodyLayer), "piece"},
      {1 << 0, nullptr},
      {~(1 << kPieceLayer), "planet"},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, hit);
    // This must stop the test on a mismatch: a found hit with a null expected name would otherwise
    // reach the name comparison.
    ASSERT_EQ(found, c.expected != nullptr);
    if (found) {
      EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    }
  }
}

// The objects are created out of distance order, so a list in creation order would fail. The one
// set aside is 5 units off the ray with a radius of 1 and is never met.
TEST(RaycastTest, NearestOfSeveralAndAllInOrder) {
  Engine engine;
  Ball(engine, "far", {0, 0, 30}, 1);
  Block(engine, "near", {0, 0, 10}, {2, 2, 2});
  Ball(engine, "middle", {0, 0, 20}, 1);
  Ball(engine, "aside", {5, 0, 15}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
  const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name(), "near");
  EXPECT_EQ(all[1].collider->gameObject().name(), "middle");
  EXPECT_EQ(all[2].collider->gameObject().name(), "far");
  EXPECT_NEAR(all[2].distance, 29, 1e-4f);
  // The fronts are at 9, 19 and 29, so a limit of 25 drops the last one.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 25).size(), 2u);
}

TEST(RaycastTest, EndlessRayReachesFarObjectsPrecisely) {
  Engine engine;
  // The centre is 5000 away by the 3-4-5 triangle, so the surface is at 5000 - 10 = 4990. The
  // normal is the reversed unit direction, (0, -0.6, -0.8).
  Ball(engine, "moon", {0, 3000, 4000}, 10);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 3, 4}, hit));
  EXPECT_NEAR(hit.distance, 4990, 0.01f);
  ExpectNear(hit.normal, {0, -0.6f, -0.8f}, 1e-4f);
}

TEST(RaycastTest, ReportsTheRigidBodysTransformForAChildCollider) {
  Engine engine;
  GameObject& ship = engine.CreateGameObject("ship");
  ship.transform().set_position({0, 0, 10});
  Rigidbody& body = ship.AddComponent<Rigidbody>();
  body.useGravity = false;
  // The helper sets the world position after parenting, so the hull sits at z = 10, right on the
  // ship, and not at 20.
  GameObject& hull = Ball(engine, "hull", {0, 0, 10}, 1, 0, &ship.transform());
  GameObject& loose = Ball(engine, "loose", {3, 0, 10}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The collider names the child that was struck, while the body and the transform are those of
  // the parent that owns the body. Without a body, as for the loose ball, the transform falls back
  // to the collider's own object.
  EXPECT_EQ(hit.collider, hull.GetComponent<SphereCollider>());
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_EQ(hit.transform, &ship.transform());
  ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &loose.transform());
}

// Each switch is turned back on before the next one is tried, so every miss has a single cause.
TEST(RaycastTest, OnlyActiveEnabledCollidersWhereTheirObjectsAreNow) {
  Engine engine;
  GameObject& ball = Ball(engine, "ball", {0, 0, 5}, 1);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  ball.SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  ball.SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  ball.GetComponent<SphereCollider>()->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  ball.GetComponent<SphereCollider>()->set_enabled(true);
  // Moved by game code: the next query sees the new place at once.
  ball.transform().set_position({0, 5, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}));
  // A parent switched off takes its children out too.
  GameObject& holder = engine.CreateGameObject("holder");
  ball.transform().SetParent(&holder.transform());
  holder.SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 1}));
  // The holder goes back on first, so that the final miss comes from the destruction and not from
  // an inactive parent.
  holder.SetActive(true);
  Destroy(ball);
  engine.Step();
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 1}));
  EXPECT_EQ(engine.Get<PhysicsWorld>().colliderCount(), 0);
}

TEST(RaycastTest, TriggersOnlyWhenAsked) {
  Engine engine;
  // The trigger stands in front of the wall, so the name that comes back tells whether triggers
  // were counted. By default they are not.
  Ball(engine, "zone", {0, 0, 5}, 1).GetComponent<SphereCollider>()->isTrigger = true;
  Ball(engine, "wall", {0, 0, 10}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "wall");
  // The argument of a call wins over the global setting in both directions: here it lets triggers
  // in while the setting is off, and further down it keeps them out while the setting is on.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().name(), "zone");
  Physics::set_queriesHitTriggers(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "zone");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "wall");
}

TEST(RaycastTest, LinecastCoversOnlyTheSegment) {
  Engine engine;
  Block(engine, "wall", {0, 0, 5}, {2, 2, 1}, kBodyLayer);
  RaycastHit hit;
  // The wall is 1 thick, so its front is at 4.5. A segment to 4.4 ends short of it and one to 4.6
  // reaches it.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4.4f}, hit));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4.6f}, 1 << kBodyLayer, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 9}, 1 << kPieceLayer, hit));
  // A segment of no length has no direction to cast in and must count as a miss.
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST(RaycastTest, Physics2DCastsInThePlaneZeroThroughTheColliders) {
  Engine engine;
  // The near face is at x = 3 - 1 = 2, and the block spans z from -1 to 1, so the plane z = 0 cuts
  // it.
  Block(engine, "planet", {3, 0, 0}, {2, 2, 2}, kBodyLayer);
  Ball(engine, "off the plane", {0, 3, 5}, 1);
  const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, 1 << kBodyLayer);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.point, Vector2(2, 0));
  EXPECT_EQ(hit.normal, Vector2(-1, 0));
  EXPECT_FLOAT_EQ(hit.distance, 2);
  // The fraction is the distance over the maximum distance of the cast: 2 / 10.
  EXPECT_FLOAT_EQ(hit.fraction, 0.2f);
  EXPECT_EQ(hit.collider->gameObject().name(), "planet");
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.5f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0));   // a beam that never cast
  // With radius 1 the ball spans z from 4 to 6 and never touches the plane, although the beam
  // passes straight under its centre.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10));  // the ball is at z = 5
}

TEST(RaycastTest, EveryChangeOfAColliderParentChainIsSeenByTheNextQueryOfTheSameFrame) {
  // Queries skip the world matrix of a collider whose chain is unchanged; each way of moving
  // it must still reach the next query without a frame in between.
  Engine engine;
  GameObject& grand = engine.CreateGameObject("grand");
  GameObject& parent = engine.CreateGameObject("parent", &grand.transform());
  GameObject& other = engine.CreateGameObject("other");
  other.transform().set_position({0, 0, 20});
  Ball(engine, "ball", {0, 0, 5}, 1, 0, &parent.transform());
  RaycastHit hit;
  // A miss is reported as -1, which no hit can give, so a negative result below means that nothing
  // was met.
  const auto distance = [&] {
    return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 4, 1e-4f);
  EXPECT_NEAR(distance(), 4, 1e-4f);  // unchanged chain
  // The ball's centre moves from 5 to 7, less the radius of 1.
  grand.transform().set_position({0, 0, 2});
  EXPECT_NEAR(distance(), 6, 1e-4f);
  parent.transform().set_localScale({2, 2, 2});  // the ball's offset and radius double
  EXPECT_NEAR(distance(), 2 + 10 - 2, 1e-4f);
  // Turned about the grandparent at z = 2, the centre goes from 12 to 2 - 10 = -8, and the ray
  // looks the other way.
  grand.transform().Rotate({0, 1, 0}, 180, Space::Self);  // the ball swings behind the origin
  EXPECT_LT(distance(), 0);
  // The parent keeps its scale of 2 but loses the grandparent's shift and turn, so the centre is
  // at 20 + 2 x 5 = 30 and the radius is 2.
  parent.transform().SetParent(&other.transform(), false);  // local pose kept, new chain
  EXPECT_NEAR(distance(), 20 + 10 - 2, 1e-4f);
}

}  // namespace
}  // namespace valdrek
