/*
 * Checks a component that shows one model of a list at a time and steps round it. The fixture
 * hangs three active models under the object that carries the component, but leaves the list
 * empty, so a test calls addChildren first unless the empty list is its subject. No test steps the
 * world: the methods act at once.
 */
#include "game/testbench/cycle_ships.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;

class CycleShipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& root = world_.engine().CreateGameObject("Viewer");
    cycle_ = &root.AddComponent<CycleShips>();
    for (int i = 0; i < 3; ++i) {
      models_.push_back(
          &world_.engine().CreateGameObject("Model " + std::to_string(i), &root.transform()));
    }
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (GameObject* m : models_) out.push_back(m->activeSelf());
    return out;
  }
  TestWorld world_;
  CycleShips* cycle_ = nullptr;
  std::vector<GameObject*> models_;
};

TEST_F(CycleShipsTest, AddChildrenListsEachChildOnceAndHidesThemAll) {
  // The middle child is listed beforehand, so it keeps its place at the front, and only the two
  // missing ones are added behind it.
  cycle_->ships.emplace_back(models_[1]);
  cycle_->addChildren();
  EXPECT_EQ(cycle_->ships, (std::vector<Ref<GameObject>>{models_[1], models_[0], models_[2]}));
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  cycle_->addChildren();
  EXPECT_EQ(cycle_->ships.size(), 3u);
}

TEST_F(CycleShipsTest, ThreeModelsStepOneAtATimeAndWrapFromTheThirdToTheFirst) {
  cycle_->addChildren();
  // addChildren has hidden them all, so the model at the starting index is shown by hand.
  models_[0]->SetActive(true);
  cycle_->ActivateNextModel();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  cycle_->ActivateNextModel();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(cycle_->currentIndex, 2);
  cycle_->ActivateNextModel();
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(cycle_->currentIndex, 0);
}

TEST_F(CycleShipsTest, AnEmptyListWritesOneErrorLineAndShowsNothing) {
  cycle_->ActivateNextModel();
  cycle_->ActivateNextModel();
  EXPECT_EQ(Errors(world_),
            std::vector<std::string>{"CycleShips on 'Viewer': no ships listed; nothing to show"});
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(cycle_->currentIndex, 0);
}

TEST_F(CycleShipsTest, AListShortenedBelowTheShownIndexStartsOver) {
  cycle_->addChildren();
  cycle_->currentIndex = 2;
  // Index 2 is now past the end, so counting restarts at 0 and the step moves on to 1. The model
  // dropped from the list stays hidden from addChildren.
  cycle_->ships.resize(2);
  cycle_->ActivateNextModel();
  EXPECT_EQ(cycle_->currentIndex, 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace valdrek
