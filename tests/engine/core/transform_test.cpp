/*
 * Builds small hierarchies of transforms and compares their world poses, axes and matrices with
 * values worked out by hand. The tests set local position, rotation and scale and read world
 * results back through the parent chain; the world setters go the other way and must find local
 * values that give the requested pose. Later tests cover relinking, lookup by path and what
 * becomes of the links when an object is destroyed. Throughout, x is right, y is up and z is
 * forward, and a positive turn about y takes z towards x.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

constexpr float kEps = 1e-5f;

void ExpectVec(Vector3 actual, Vector3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps) << "x";
  EXPECT_NEAR(actual.y, expected.y, eps) << "y";
  EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

// Angles in degrees equal up to whole turns.
void ExpectAngles(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    // A difference of 360, as between 270 and -90, becomes 0 here. Just under a whole turn the
    // remainder stays near 360, as for 359.9999 against 0, so the next line compares the shorter
    // way round.
    const float d = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), eps)
        << "axis " << i << ": " << actual[i] << " vs " << expected[i];
  }
}

// The same rotation (q and -q are one rotation).
void ExpectRot(Quaternion actual, Quaternion expected, float eps = kEps) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so the
  // default tolerance of 1e-5 accepts a difference of up to about half a degree.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, eps);
}

// GoogleTest builds a new fixture for each test, so objects made in one test are never seen by
// another.
class TransformTest : public ::testing::Test {
 protected:
  // A parent at (1, 2, 3), turned 90 degrees right, twice the size.
  Transform& MakeParent() {
    Transform& p = engine.CreateGameObject("parent").transform();
    p.set_localPosition({1, 2, 3});
    p.set_localRotation(math::Euler(0, 90, 0));
    p.set_localScale({2, 2, 2});
    return p;
  }
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return engine.CreateGameObject(name, parent).transform();
  }
  Engine engine;
};

TEST_F(TransformTest, ChildWorldPoseComesFromTheParentChain) {
  Transform& p = MakeParent();
  Transform& c = Make("child", &p);
  c.set_localPosition({1, 0, 0});
  // Scale applies first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), the right
  // turn makes it (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
  ExpectVec(c.position(), {1, 2, 1});
  c.set_localPosition({0, 0, 1});
  ExpectVec(c.position(), {3, 2, 3});
  c.set_localRotation(math::Euler(0, 0, 90));
  ExpectRot(c.rotation(), math::Euler(0, 90, 0) * math::Euler(0, 0, 90));
  ExpectVec(c.lossyScale(), {2, 2, 2});

  // One more level: a grandparent turned about z moves the whole chain.
  Transform& g = Make("grand");
  g.set_localPosition({10, 0, 0});
  g.set_localRotation(math::Euler(0, 0, 90));
  p.SetParent(&g, false);
  p.set_localPosition({1, 0, 0});
  ExpectVec(p.position(), {10, 1, 0});
  // The child's (0, 0, 1) becomes (2, 0, 0) in its parent's scale and turn, then (3, 0, 0) with
  // the parent's new local position. The grandparent turns that to (0, 3, 0) and adds (10, 0, 0).
  ExpectVec(c.position(), {10, 3, 0});
}

TEST_F(TransformTest, WorldSettersRoundTripThroughARotatedScaledParent) {
  Transform& p = MakeParent();
  p.set_localScale({1, 2, 3});  // not uniform: positions stay exact
  Transform& c = Make("child", &p);
  Transform& gc = Make("grandchild", &c);
  c.set_localRotation(math::Euler(30, -45, 10));
  c.set_localScale({0.5f, 1, 4});
  const Vector3 targets[] = {{0, 0, 0}, {5, -2, 7}, {-3, 4, 0.5f}, {20, 0, -20}};
  // The grandchild is the harder case: its setter has to undo two levels, and uneven scale
  // combined with rotation skews the axes.
  for (Transform* t : {&c, &gc}) {
    for (Vector3 w : targets) {
      t->set_position(w);
      ExpectVec(t->position(), w, 1e-4f);
      // Checks the stored local position by a second route: mapped through the parent, it has to
      // land on the same target.
      ExpectVec(t->parent()->TransformPoint(t->localPosition()), w, 1e-4f);
    }
  }
  p.set_localScale({2, 2, 2});
  const Quaternion rotations[] = {math::Euler(0, 0, 0), math::Euler(10, 20, 30),
                                  math::Euler(-80, 170, 5)};
  for (Quaternion q : rotations) {
    gc.set_rotation(q);
    ExpectRot(gc.rotation(), q);
    // World rotation is the plain product of the parent's rotation and the local one, so the
    // uneven scale on c must not leak into it.
    ExpectRot(c.rotation() * gc.localRotation(), q);
  }
  gc.SetPositionAndRotation({1, 1, 1}, math::Euler(0, 45, 0));
  ExpectVec(gc.position(), {1, 1, 1}, 1e-4f);
  ExpectRot(gc.rotation(), math::Euler(0, 45, 0));
  gc.set_eulerAngles({0, 90, 0});
  ExpectAngles(gc.eulerAngles(), {0, 90, 0});
  gc.set_localEulerAngles({10, 0, 0});
  ExpectAngles(gc.localEulerAngles(), {10, 0, 0});
}

TEST_F(TransformTest, TransformPointAndItsInverse) {
  Transform& p = Make("p");
  p.set_localRotation(math::Euler(0, 90, 0));
  p.set_localScale({1, 2, 3});
  // Scaling gives (1, 2, 3); the turn about y then sends z to x and x to -z, which makes (3, 2,
  // -1).
  ExpectVec(p.TransformPoint({1, 1, 1}), {3, 2, -1});
  ExpectVec(p.InverseTransformPoint({3, 2, -1}), {1, 1, 1});
  p.set_localPosition({1, 2, 3});
  Transform& c = Make("c", &p);
  c.set_localPosition({0.5f, -1, 2});
  c.set_localRotation(math::Euler(15, 25, 35));
  c.set_localScale({2, 0.5f, 1});
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-2, 3, 9}, {0.25f, 0.5f, -8}};
  for (Vector3 v : points) {
    ExpectVec(c.InverseTransformPoint(c.TransformPoint(v)), v, 1e-4f);
    // The fourth component of 1 makes the matrix apply its translation, as a point needs; with 0
    // it would act on a vector.
    ExpectVec(Vector3(c.worldToLocalMatrix() * Vector4(c.TransformPoint(v), 1)), v, 1e-4f);
    ExpectVec(c.InverseTransformVector(c.TransformVector(v)), v, 1e-4f);
    ExpectVec(c.InverseTransformDirection(c.TransformDirection(v)), v, 1e-4f);
    // Directions go through the rotation alone, so the length of v survives whatever scales lie in
    // the chain.
    ExpectVec(c.TransformDirection(v), c.rotation() * v, 1e-4f);
  }
  ExpectVec(c.TransformPoint({0, 0, 0}), c.position());
  // A vector is scaled and turned, a direction only turned.
  ExpectVec(p.TransformVector({1, 0, 0}), {0, 0, -1});
  ExpectVec(p.TransformVector({0, 0, 1}), {3, 0, 0});
  ExpectVec(p.TransformDirection({0, 0, 1}), {1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessToldNotTo) {
  Transform& p = MakeParent();
  Transform& o = Make("o");
  o.set_localPosition({4, 5, 6});
  o.set_localRotation(math::Euler(10, 20, 30));
  o.set_localScale({3, 3, 3});
  o.SetParent(&p);
  EXPECT_EQ(o.parent(), &p);
  ExpectVec(o.position(), {4, 5, 6}, 1e-4f);
  ExpectRot(o.rotation(), math::Euler(10, 20, 30));
  ExpectVec(o.lossyScale(), {3, 3, 3});
  // The offset from the parent is (3, 3, 3). Undoing the right turn gives (-3, 3, 3), and dividing
  // by the scale of 2 gives this value.
  ExpectVec(o.localPosition(), {-1.5f, 1.5f, 1.5f});
  ExpectVec(o.localScale(), {1.5f, 1.5f, 1.5f});
  // Euler(0, -90, 0) is the inverse of the parent's turn; it stands on the left because the
  // parent's rotation is applied last.
  ExpectRot(o.localRotation(), math::Euler(0, -90, 0) * math::Euler(10, 20, 30));

  // Back to the root: the world pose stays again.
  o.SetParent(nullptr);
  EXPECT_EQ(o.parent(), nullptr);
  ExpectVec(o.localPosition(), {4, 5, 6}, 1e-4f);
  ExpectVec(o.localScale(), {3, 3, 3}, 1e-4f);
  ExpectRot(o.localRotation(), math::Euler(10, 20, 30));

  // Without keeping the pose, the local values stay and the world pose moves.
  o.SetParent(&p, false);
  ExpectVec(o.localPosition(), {4, 5, 6}, 1e-4f);
  // Local (4, 5, 6) doubles to (8, 10, 12), turns to (12, 10, -8) and moves to (13, 12, -5).
  ExpectVec(o.position(), p.TransformPoint({4, 5, 6}), 1e-4f);
  ExpectVec(o.lossyScale(), {6, 6, 6}, 1e-4f);
  EXPECT_EQ(p.childCount(), 1);
  EXPECT_EQ(o.GetSiblingIndex(), 0);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  Transform& a = Make("a");
  Transform& b = Make("b", &a);
  Transform& c = Make("c", &b);
  // The chain is a, b, c from the top down, so this link would close a loop and a walk up the
  // parents would never reach a root. The request is dropped and the old links stay.
  a.SetParent(&c);
  EXPECT_EQ(a.parent(), nullptr);
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  b.SetParent(&b);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(c.root(), &a);
  EXPECT_TRUE(c.IsChildOf(a));
  // A transform counts as a child of itself.
  EXPECT_TRUE(c.IsChildOf(c));
  EXPECT_FALSE(a.IsChildOf(c));
}

TEST_F(TransformTest, AxesFollowTheRotation) {
  struct Case {
    Vector3 euler, forward, right, up;
  };
  // The last row fixes the order of the angles: pitch acts before yaw, so forward goes down to -y
  // and the yaw leaves it there. With yaw first, forward would end on +x.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // pitched down
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  // rolled left
      {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
  };
  Transform& t = Make("t");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    t.set_localEulerAngles(c.euler);
    ExpectVec(t.forward(), c.forward);
    ExpectVec(t.right(), c.right);
    ExpectVec(t.up(), c.up);
  }
}

TEST_F(TransformTest, TranslateAndRotateInOwnOrWorldSpace) {
  Transform& t = Make("t");
  t.set_localRotation(math::Euler(0, 90, 0));
  // Without a space argument the move follows the object's own axes; after the right turn its
  // forward is world +x.
  t.Translate({0, 0, 1});
  ExpectVec(t.position(), {1, 0, 0});
  t.Translate({0, 0, 1}, Space::World);
  ExpectVec(t.position(), {1, 0, 1});

  t.Rotate({0, 90, 0});
  ExpectVec(t.forward(), {0, 0, -1});
  t.set_localRotation(math::Euler(0, 90, 0));
  t.Rotate({90, 0, 0});  // about its own right axis: nose down
  ExpectVec(t.forward(), {0, -1, 0});
  t.set_localRotation(math::Euler(0, 90, 0));
  t.Rotate({90, 0, 0}, Space::World);  // about the world x axis, which it points along
  ExpectVec(t.forward(), {1, 0, 0});
  t.set_localRotation(math::Identity());
  // The axis has length 2 on purpose: only its direction may count, and the turn is still 90
  // degrees.
  t.Rotate({0, 2, 0}, 90);
  ExpectVec(t.forward(), {1, 0, 0});
  t.Rotate({1, 0, 0}, 90, Space::World);
  // Forward already lies along the world x axis, so this turn leaves it alone and only moves up
  // from y to z.
  ExpectVec(t.forward(), {1, 0, 0});
  ExpectVec(t.up(), {0, 0, 1});
}

TEST_F(TransformTest, LookAtTurnsTheForwardAxisToTheTarget) {
  Transform& t = Make("t");
  t.set_localPosition({1, 0, 0});
  t.LookAt({1, 0, 5});
  ExpectVec(t.forward(), {0, 0, 1});
  t.LookAt({4, 0, 0});
  ExpectVec(t.forward(), {1, 0, 0});
  ExpectVec(t.up(), {0, 1, 0});
  t.LookAt({1, 3, 3});
  ExpectVec(t.forward(), glm::normalize(Vector3(0, 3, 3)));
  // Forward alone leaves the roll open; this rules out a result that looks at the target upside
  // down.
  EXPECT_GT(t.up().y, 0);
  const Quaternion before = t.rotation();
  // The vector to the target has zero length here and cannot be normalized, so the rotation has to
  // be left as it was.
  t.LookAt(t.position());  // no direction: nothing changes
  ExpectRot(t.rotation(), before);
}

TEST_F(TransformTest, FindsChildrenByNameAndPath) {
  Transform& root = Make("root");
  Transform& a1 = Make("A", &root);
  Transform& a2 = Make("A", &root);
  Transform& b = Make("B", &a2);
  Transform& c = Make("C", &b);
  Transform& d = Make("D", &root);
  struct Case {
    const char* path;
    Transform* found;
  };
  // Two children are called A and only the second has a B. A plain name gives the first match, but
  // A/B must go on to the second A when the first leads nowhere. Names match direct children only,
  // so B alone finds nothing, and neither the empty path nor the transform's own name finds the
  // transform itself.
  const Case cases[] = {
      {"A", &a1},           {"A/B", &b},       {"A/B/C", &c},    {"D", &d},
      {"B", nullptr},       {"X", nullptr},    {"A/X", nullptr}, {"", nullptr},
      {"A/B/C/D", nullptr}, {"root", nullptr},
  };
  for (const Case& k : cases) EXPECT_EQ(root.Find(k.path), k.found) << k.path;
  EXPECT_EQ(root.childCount(), 3);
  EXPECT_EQ(root.GetChild(1), &a2);
  EXPECT_EQ(d.GetSiblingIndex(), 2);
  EXPECT_EQ(root.GetSiblingIndex(), 0);
  EXPECT_EQ(b.Find("C"), &c);
  // A child waiting for its destroy is not found any more.
  Destroy(a1.gameObject());
  EXPECT_EQ(root.Find("A"), &a2);
  // The step carries out the pending destroy: the child leaves the list and the later siblings
  // move down one index.
  engine.Step();
  EXPECT_EQ(root.childCount(), 2);
  EXPECT_EQ(root.GetChild(0), &a2);
}

TEST_F(TransformTest, LossyScaleMultipliesDownTheChain) {
  Transform& g = Make("g");
  g.set_localScale({2, 2, 2});
  Transform& p = Make("p", &g);
  p.set_localScale({1, 3, 1});
  Transform& c = Make("c", &p);
  c.set_localScale({0.5f, 1, -1});
  // Per axis the factors are 2 * 1 * 0.5 = 1, 2 * 3 * 1 = 6 and 2 * 1 * -1 = -2, so the sign of a
  // mirrored axis is kept.
  ExpectVec(c.lossyScale(), {1, 6, -2});
  const Matrix4 m = c.localToWorldMatrix() * c.worldToLocalMatrix();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.0f : 0.0f, kEps);
}

// These objects live without an engine and are owned by the test, so the destructors alone must
// undo the links on both sides.
TEST(TransformLinksTest, LinksDropWhenEitherEndGoes) {
  auto parent = std::make_unique<GameObject>("parent");
  auto kid = std::make_unique<GameObject>("kid");
  auto other = std::make_unique<GameObject>("other");
  kid->transform().SetParent(&parent->transform());
  other->transform().SetParent(&parent->transform());
  EXPECT_EQ(parent->transform().childCount(), 2);
  kid.reset();
  ASSERT_EQ(parent->transform().childCount(), 1);
  EXPECT_EQ(parent->transform().GetChild(0), &other->transform());
  // The child outlives its parent here, so its parent pointer has to be cleared or it would
  // dangle.
  parent.reset();
  EXPECT_EQ(other->transform().parent(), nullptr);
}

}  // namespace
}  // namespace valdrek
