/*
 * Checks the identifiers of saveable entities and how an entity passes capture and restore on to
 * the savers beside it. A recording component writes each call it hears to a journal owned by the
 * test, so order and reach can be compared as plain text. Identifiers are set directly, generated
 * by the entity or assigned by the group tool. A component wakes as soon as it is added to an
 * active object, so an identifier that must be there at wake needs an inactive object first.
 */
#include "game/core/saving/saveable_entity.h"

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "game/core/lists/group_assisgn_random_name.h"
#include "game/core/saving/i_saveable.h"
#include "game/core/saving/save_sample.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;

// Records each capture and restore it hears, under its entity's identifier.
class SaveRecorder : public Component, public ISaveable {
 public:
  explicit SaveRecorder(std::vector<std::string>* journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  // Looked up on each call, so an identifier assigned after this component was added still counts.
  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override { journal_->push_back("capture " + label_ + " " + ID()); }
  void RestoreState() override { journal_->push_back("restore " + label_ + " " + ID()); }

 private:
  // Not owned: the test's vector has to outlive the calls made on this component.
  std::vector<std::string>* journal_;
  std::string label_;
};

class SaveableEntityTest : public ::testing::Test {
 protected:
  SaveableEntityTest() : world_(content_.MakeWorld()) {}
  Engine& engine() { return world_->engine(); }

  // Declared before world_, because the constructor builds the world from it; it is also destroyed
  // after the world.
  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
};

TEST_F(SaveableEntityTest, GeneratedIdentifiersAreDistinctLowerCaseGuids) {
  const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  // Version 4: the third group starts with 4, the fourth with 8, 9, a or b.
  const std::regex version4("^.{14}4.{3}-[89ab].*$");
  // The version digit sits at index 14, after 8 + 1 + 4 + 1 characters, and the variant digit at
  // index 19, after three more digits and a dash.
  std::set<std::string> seen;
  std::set<char> variants;
  for (int i = 0; i < 200; ++i) {
    const std::string id = NewGuidText();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_TRUE(std::regex_match(id, guid)) << id;
    EXPECT_TRUE(std::regex_match(id, version4)) << id;
    seen.insert(id);
    variants.insert(id[19]);
  }
  // 200 draws are enough to see all four variant digits: the chance of missing one is about 4 *
  // 0.75^200, practically zero.
  EXPECT_EQ(seen.size(), 200u);
  // The two variant bits are set, the other two stay random.
  EXPECT_EQ(variants, (std::set<char>{'8', '9', 'a', 'b'}));

  GameObject& go = engine().CreateGameObject("Entity");
  auto& entity = go.AddComponent<SaveableEntity>();
  entity.GenerateID();
  EXPECT_TRUE(std::regex_match(entity.id, guid)) << entity.id;
  EXPECT_EQ(entity.ID(), entity.id);
}

TEST_F(SaveableEntityTest, BlankIdentifierIsReportedAtWakeOnly) {
  // The entity wakes inside AddComponent, before an identifier could be assigned, so the error is
  // logged at once.
  engine().CreateGameObject("Crate").AddComponent<SaveableEntity>();
  EXPECT_EQ(Lines(world_->log(), LogLevel::Error),
            std::vector<std::string>{"Cratesave id is blank "});

  // An entity that has its identifier when it wakes says nothing, nor at a capture.
  world_->log().Clear();
  GameObject& named = engine().CreateGameObject("Named");
  // Holds back the wake until the identifier is set; activating the object below then wakes the
  // entity with "abc".
  named.SetActive(false);
  auto& entity = named.AddComponent<SaveableEntity>();
  entity.id = "abc";
  named.SetActive(true);
  entity.CaptureState();
  EXPECT_TRUE(Lines(world_->log(), LogLevel::Error).empty());
}

TEST_F(SaveableEntityTest, PassesCaptureAndRestoreToItsOwnObjectOnlyInComponentOrder) {
  std::vector<std::string> journal;
  GameObject& parent = engine().CreateGameObject("Parent");
  // One recorder goes before the entity and one after it, which shows that the entity reaches both
  // sides and follows component order. The child's recorder must stay silent.
  parent.AddComponent<SaveRecorder>(&journal, "a");
  auto& entity = parent.AddComponent<SaveableEntity>();
  entity.id = "P";
  parent.AddComponent<SaveRecorder>(&journal, "b");
  GameObject& child = engine().CreateGameObject("Child", &parent.transform());
  child.AddComponent<SaveRecorder>(&journal, "child");

  entity.CaptureState();
  entity.RestoreState();
  const std::vector<std::string> expected = {"capture a P", "capture b P", "restore a P",
                                             "restore b P"};
  EXPECT_EQ(journal, expected);
  // The child has no entity of its own: its identifier is empty.
  EXPECT_EQ(child.GetComponent<SaveRecorder>()->ID(), "");
}

TEST_F(SaveableEntityTest, SaveSampleSavesNothing) {
  GameObject& go = engine().CreateGameObject("Sample");
  go.AddComponent<SaveableEntity>().id = "sample";
  auto& sample = go.AddComponent<SaveSample>();
  EXPECT_EQ(sample.ID(), "sample");
  // Only a change counts here, so the test holds whether or not a save file already exists.
  const auto before = std::filesystem::exists(engine().saveFile().path());
  go.GetComponent<SaveableEntity>()->CaptureState();
  go.GetComponent<SaveableEntity>()->RestoreState();
  EXPECT_EQ(std::filesystem::exists(engine().saveFile().path()), before);
  EXPECT_FALSE(engine().saveFile().KeyExists("sample"));
}

TEST_F(SaveableEntityTest, GroupToolGivesEveryListedEntityANewIdentifier) {
  std::vector<SaveableEntity*> entities;
  for (const char* name : {"A", "B", "C"}) {
    auto& e = engine().CreateGameObject(name).AddComponent<SaveableEntity>();
    e.id = "old";
    entities.push_back(&e);
  }
  auto& tool = engine().CreateGameObject("Tool").AddComponent<GroupAssisgnRandomName>();
  // The middle entity is left out on purpose, to show that the tool touches just its list and not
  // every entity in the scene.
  tool.saveableEntities = {entities[0], entities[2]};
  tool.assignRandomNames();
  EXPECT_EQ(entities[0]->id.size(), 36u);
  EXPECT_EQ(entities[2]->id.size(), 36u);
  EXPECT_NE(entities[0]->id, entities[2]->id);
  EXPECT_EQ(entities[1]->id, "old");  // not on the list
}

}  // namespace
}  // namespace valdrek::gamecore_test
