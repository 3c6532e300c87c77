/*
 * Checks that a Ref follows the life of the object it names: it reads as empty once that object is
 * gone, without being told. Destruction is exercised both through an engine, where Destroy takes
 * effect at the end of the next Step, and by deleting an object no engine owns. The remaining
 * tests cover equality, which compares the current targets, and conversion towards base classes.
 */
#include "engine/core/ref.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

class Base : public Component {};
class Derived : public Base {};
// A component with a second polymorphic base in front of its Component part.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
// Listener comes first, so the Component part normally lies at a different address from the whole
// object, and upcasts in Ref have to adjust the pointer.
class Mixed : public Listener, public Component {};

TEST(RefTest, StartsEmpty) {
  Ref<GameObject> a;
  Ref<GameObject> b = nullptr;
  EXPECT_FALSE(a);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_TRUE(a == nullptr);
  EXPECT_TRUE(a == b);
  // The cast picks the constructor taking a GameObject*, which must treat a null pointer like the
  // nullptr literal.
  EXPECT_TRUE(Ref<GameObject>(static_cast<GameObject*>(nullptr)) == nullptr);
}

TEST(RefTest, ReadsEmptyOnceItsObjectIsDestroyed) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("target");
  Derived& d = go.AddComponent<Derived>();
  Ref<GameObject> r(&go);
  Ref<Derived> rd(&d);
  Ref<GameObject> copy = r;  // NOLINT(performance-unnecessary-copy-initialization): it expires too
  EXPECT_EQ(r.get(), &go);
  EXPECT_EQ(r->name(), "target");
  EXPECT_EQ(&*rd, &d);
  Destroy(go);
  EXPECT_TRUE(r);  // until the end of the frame
  engine.Step();
  EXPECT_FALSE(r);
  EXPECT_FALSE(copy);
  // The component was never destroyed by name; it went with its game object.
  EXPECT_FALSE(rd);
  EXPECT_EQ(r.get(), nullptr);
  EXPECT_TRUE(r == nullptr);
  EXPECT_TRUE(r == Ref<GameObject>());  // two empty references are equal
}

TEST(RefTest, ReadsEmptyWhenAnObjectOutsideAnyEngineGoes) {
  auto go = std::make_unique<GameObject>("loose");
  Ref<GameObject> r(go.get());
  Ref<Transform> t(&go->transform());
  EXPECT_TRUE(r && t);
  // No engine means no deferred destruction: the references expire as soon as the owner is
  // deleted, including the one to the object's own transform.
  go.reset();
  EXPECT_FALSE(r);
  EXPECT_FALSE(t);
}

TEST(RefTest, ComparesWhatItNamesNow) {
  Engine engine;
  GameObject& a = engine.CreateGameObject("a");
  GameObject& b = engine.CreateGameObject("b");
  Ref<GameObject> ra(&a), ra2(&a), rb(&b);
  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  EXPECT_TRUE(ra != rb);
  EXPECT_TRUE(ra == &a);
  EXPECT_FALSE(ra == &b);
  EXPECT_TRUE(&a == ra);
  EXPECT_FALSE(ra == nullptr);
  ra2.reset();
  EXPECT_FALSE(ra2);
  EXPECT_FALSE(ra == ra2);
  // After the destroy, a reference to the object equals any empty one.
  Destroy(b);
  engine.Step();
  // One side expired and the other was reset by hand, yet both now name nothing and so compare
  // equal.
  EXPECT_TRUE(rb == ra2);
  EXPECT_TRUE(rb == nullptr);
}

TEST(RefTest, ConvertsFromDerivedAndComparesAcrossTypes) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  Derived& d = go.AddComponent<Derived>();
  Mixed& m = go.AddComponent<Mixed>();
  Ref<Derived> rd(&d);
  Ref<Base> rb = rd;
  Ref<Component> rc = rb;
  Ref<Object> ro = rc;
  EXPECT_EQ(rb.get(), &d);
  EXPECT_EQ(rc.get(), &d);
  EXPECT_EQ(ro.get(), static_cast<Object*>(&d));
  EXPECT_TRUE(ro == rd);
  EXPECT_TRUE(rd == ro);
  EXPECT_TRUE(rc == &d);

  Ref<Mixed> rm(&m);
  Ref<Object> rmo = rm;
  Ref<Component> rmc(&m);
  EXPECT_TRUE(rmo == rm);
  // rmc was built from a raw Mixed* and rmo from a Ref<Mixed>; both routes must arrive at the same
  // object.
  EXPECT_TRUE(rmc == rm);
  EXPECT_FALSE(rmo == rd);
  rm->heard = 3;
  EXPECT_EQ(m.heard, 3);

  Ref<Object> from_go(&go);
  EXPECT_FALSE(from_go == ro);
  Destroy(go);
  engine.Step();
  EXPECT_FALSE(rm);
  EXPECT_FALSE(rmo);
  EXPECT_FALSE(ro);
}

}  // namespace
}  // namespace valdrek
