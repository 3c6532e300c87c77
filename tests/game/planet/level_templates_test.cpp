// The generated level templates: each one a complete planet that the game scene can play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "game/core/economy/xp_data.h"
#include "game/core/level/game_manager.h"
#include "game/core/saving/saveable_entity.h"
#include "game/planet/do_damage.h"
#include "game/planet/light_source.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_layers.h"
#include "game/planet/planet_pieces.h"
#include "game/planet/planet_ring.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::TestWorld;

// Templates are numbered from 1 up to this count without gaps. The first test also requires that
// number 51 does not exist, so adding a template means raising this value too.
constexpr int kLevelCount = 50;

// The number is appended without padding, so level 7 ends in "7" and not "07".
std::string LevelPath(int n) {
  return std::string(GameManager::kLevelPathPrefix) + std::to_string(n);
}

// Visits an object before its children, depth first, and does not look at whether it is active.
// The callback must not add or remove children, because the walk is going through them at that
// moment.
void ForEachInHierarchy(GameObject& root, const std::function<void(GameObject&)>& fn) {
  fn(root);
  for (Transform* c : root.transform().children()) ForEachInHierarchy(c->gameObject(), fn);
}

// Returns the messages and not just a count, so that a failed comparison with an empty list prints
// what was logged.
std::vector<std::string> ErrorLines(Log& log) {
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

// Looks at direct children only and returns the first match, or null when there is none.
Transform* ChildNamed(Transform& parent, const std::string& name) {
  for (Transform* c : parent.children())
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

// The sign does not matter: (0, -720, 0) passes, while (360, 90, 0) fails at the 90. Zero is also
// a multiple of 360, so the last line is needed to refuse a target without any rotation.
bool WholeTurns(Vector3 degrees) {
  for (float d : {degrees.x, degrees.y, degrees.z})
    if (std::fmod(d, 360.0f) != 0.0f) return false;
  return degrees != Vector3(0, 0, 0);
}

// What one template is made of, for comparing templates with each other.
struct Shape {
  size_t pieces = 0;
  float bodyScale = 0;
};

// Checks one template; returns its planet's save identifier ("" when there is none).
std::string CheckTemplate(GameObject& level, Shape& shape) {
  const std::string name = level.name();
  auto healths = level.GetComponentsInChildren<PlanetHealth>(true);
  // The fatal ASSERT macros need a function that returns void, so this helper reports a missing
  // basis with ADD_FAILURE and returns early. The other checks are non-fatal, and one run can list
  // several problems of a template.
  if (healths.size() != 1u) {
    ADD_FAILURE() << name << ": " << healths.size() << " PlanetHealth components";
    return "";
  }
  PlanetHealth& health = *healths[0];
  auto* entity = health.GetComponent<SaveableEntity>();
  EXPECT_TRUE(entity != nullptr && !entity->id.empty()) << name;
  EXPECT_TRUE(health.planetData) << name;
  EXPECT_TRUE(health.nuclearExplosion) << name;
  EXPECT_GE(health.planetLevel, 1) << name;
  EXPECT_FALSE(level.GetComponentsInChildren<DoDamage>(true).empty()) << name;

  PlanetPieces* pieces = health.planetPieces.get();
  // The identifier is still returned here, so that the caller does not report it as missing on top
  // of the real failure.
  if (pieces == nullptr) {
    ADD_FAILURE() << name << ": no piece list";
    return entity != nullptr ? entity->id : "";
  }
  EXPECT_FALSE(pieces->planetPieces.empty()) << name;
  std::set<const Transform*> listed;
  for (const auto& p : pieces->planetPieces) {
    if (!p) {
      ADD_FAILURE() << name << ": empty piece entry";
      continue;
    }
    // `second` is false when the address is already in the set. A piece is identified by its index
    // in the list, so a duplicate entry would give it two identities.
    EXPECT_TRUE(listed.insert(p.get()).second)
        << name << ": " << p->gameObject().name() << " listed twice";
    EXPECT_EQ(p->gameObject().layer(), PlanetPieceLayer) << name << ": " << p->gameObject().name();
    EXPECT_NE(p->GetComponent<MeshRenderer>(), nullptr) << name << ": " << p->gameObject().name();
    EXPECT_NE(p->GetComponent<Collider>(), nullptr) << name << ": " << p->gameObject().name();
    EXPECT_TRUE(p->IsChildOf(pieces->transform())) << name << ": " << p->gameObject().name();
  }
  shape.pieces = pieces->planetPieces.size();

  int bodies = 0;
  // The loop above goes from the list to the layer; this walk goes from the layer to the list.
  // Together they require that the listed pieces and the objects on the piece layer are the same
  // set.
  ForEachInHierarchy(level, [&](GameObject& go) {
    if (go.layer() == PlanetPieceLayer) {
      EXPECT_TRUE(listed.count(&go.transform()))
          << name << ": " << go.name() << " is on the piece layer, not listed";
    }
    if (go.layer() == PlanetBodyLayer && go.GetComponent<Collider>() != nullptr) {
      ++bodies;
      // Hiding the planet object at the win hides the body too.
      EXPECT_TRUE(go.transform().IsChildOf(pieces->transform())) << name;
      // With several bodies, the one visited last sets the scale used for the comparison between
      // levels.
      shape.bodyScale = go.transform().localScale().x;
    }
  });
  EXPECT_GE(bodies, 1) << name << ": no body collider";

  auto rings = level.GetComponentsInChildren<PlanetRing>(true);
  EXPECT_GE(rings.size(), 2u) << name;
  for (PlanetRing* ring : rings) {
    EXPECT_GT(ring->duration, 0.0f) << name;
    EXPECT_TRUE(WholeTurns(ring->rotationTarget)) << name;
    for (Transform* marker : {ring->orbitPositionTarget.get(), ring->orbitRotationTarget.get()}) {
      EXPECT_NE(marker, nullptr) << name << ": ring without marker";
      if (marker != nullptr) {
        // Together with the next check this places the marker strictly below its ring: the ring's
        // own transform is not accepted.
        EXPECT_NE(marker, &ring->transform()) << name;
        EXPECT_TRUE(marker->IsChildOf(ring->transform())) << name << ": marker outside its ring";
      }
    }
  }

  auto lights = level.GetComponentsInChildren<LightSource>(true);
  EXPECT_EQ(lights.size(), 1u) << name;
  for (LightSource* light : lights) {
    EXPECT_TRUE(light->Sun) << name;
    // The light component writes to these three parts, which it finds by name among its direct
    // children, so a renamed or more deeply nested part would stay unlit.
    for (const char* part : {"Planet", "Atmosphere", "Rings"}) {
      Transform* child = ChildNamed(light->transform(), part);
      EXPECT_TRUE(child != nullptr && child->GetComponent<Renderer>() != nullptr)
          << name << ": " << part;
    }
  }
  return entity != nullptr ? entity->id : "";
}

TEST(LevelTemplatesTest, EveryLevelIsACompletePlanetAndTheLevelsDiffer) {
  TestWorld world;
  std::set<std::string> ids;
  std::set<size_t> piece_counts;
  std::set<float> body_scales;
  for (int n = 1; n <= kLevelCount; ++n) {
    GameObject* level = world.content().LoadResource(LevelPath(n));
    // Fatal, because the lines below dereference the pointer. The logged errors are added to the
    // message to show why the load failed.
    ASSERT_NE(level, nullptr) << LevelPath(n) << ": "
                              << ::testing::PrintToString(ErrorLines(world.log()));
    EXPECT_TRUE(level->is_template());
    Shape shape;
    const std::string id = CheckTemplate(*level, shape);
    EXPECT_FALSE(id.empty()) << LevelPath(n);
    ids.insert(id);
    piece_counts.insert(shape.pieces);
    body_scales.insert(shape.bodyScale);
  }
  // A set drops duplicates, so two levels with the same identifier would leave 49 entries. Save
  // keys start with the identifier, and such levels would overwrite each other's records.
  EXPECT_EQ(ids.size(), static_cast<size_t>(kLevelCount));
  EXPECT_GT(piece_counts.size(), 1u);
  EXPECT_GT(body_scales.size(), 1u);
  EXPECT_EQ(ErrorLines(world.log()), std::vector<std::string>{});
  EXPECT_FALSE(world.content().ResourceExists(LevelPath(kLevelCount + 1)));
}

TEST(LevelTemplatesTest, EveryLevelPlaysInTheGameScene) {
  for (int n = 1; n <= kLevelCount; ++n) {
    SCOPED_TRACE(LevelPath(n));
    // A new world for each level keeps the log check below limited to that level. The level number
    // has to be stored before the scene loads, since it selects the planet.
    TestWorld world;
    world.engine().preferences().SetInt(GameManager::kLevelPathNumberKey, n);
    ASSERT_TRUE(world.LoadScene("game"));
    world.Step(2);
    EXPECT_EQ(ErrorLines(world.log()), std::vector<std::string>{});
    PlanetHealth* health = PlanetHealth::Instance.get();
    ASSERT_NE(health, nullptr);
    GameObject& level = health->transform().root()->gameObject();
    EXPECT_EQ(level.name(), "Level " + std::to_string(n));
    EXPECT_FALSE(level.is_template());
    // The copy's references name the copy's objects, not the template's.
    ASSERT_TRUE(health->planetPieces);
    EXPECT_EQ(health->planetPieces->transform().root(), &level.transform());
    ASSERT_TRUE(health->planetData);
    // The expected value is read from the planet's own curve, so the test holds for each level
    // without a table of numbers.
    EXPECT_EQ(health->maxHealth, health->planetData->GetXP(health->planetLevel));
    EXPECT_GT(health->maxHealth, LargeNumber(0));
    EXPECT_EQ(health->currentHealth, health->maxHealth);
    EXPECT_FLOAT_EQ(health->progressBar->fillAmount, 1.0f);

    LightSource* light = level.GetComponentInChildren<LightSource>();
    ASSERT_NE(light, nullptr);
    ASSERT_TRUE(light->Sun && light->PlanetM);
    EXPECT_EQ(light->Sun->transform().root(), &level.transform());
    MaterialPropertyBlock block;
    light->PlanetM->GetPropertyBlock(block);
    // The comparison below is exact: the shader property must hold the plain difference of the two
    // positions, at full length and with a w of 0.
    const Vector3 to_sun = light->Sun->transform().position() - light->transform().position();
    EXPECT_EQ(block.GetVector("_LightSource"), Vector4(to_sun, 0.0f));
  }
}

}  // namespace
}  // namespace valdrek
