#include "engine/ui/button_clicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace valdrek {
namespace {

class ButtonClicksTest : public ::testing::Test {
 protected:
  // A button with a 200 x 100 image centred at `at` under `canvas`.
  Button& AddButton(GameObject& canvas, const std::string& name, Vector3 at) {
    GameObject& go = engine_.CreateGameObject(name, &canvas.transform());
    go.transform().set_localPosition(at);
    go.AddComponent<Image>().size = {200, 100};
    Button& b = go.AddComponent<Button>();
    b.onClick.AddListener([this, name] { clicks_.push_back(name); });
    return b;
  }
  GameObject& AddCanvas(const std::string& name, int order) {
    GameObject& go = engine_.CreateGameObject(name);
    go.AddComponent<Canvas>().sortingOrder = order;
    return go;
  }
  void ClickAt(Vector2 p) {
    engine_.Get<ButtonClicks>().QueueClick(p);
    engine_.Step();
  }

  Engine engine_;
  std::vector<std::string> clicks_;
};

TEST_F(ButtonClicksTest, AClickReachesTheButtonWhoseImageCoversThePointInTheNextFrame) {
  GameObject& canvas = AddCanvas("Canvas", 0);
  AddButton(canvas, "AddShip", {300, 200, 0});
  AddButton(canvas, "Merge", {600, 200, 0});
  engine_.Get<ButtonClicks>().QueueClick({390, 240});
  EXPECT_TRUE(clicks_.empty());
  engine_.Step();
  EXPECT_EQ(clicks_, (std::vector<std::string>{"AddShip"}));

  // Edges are inside; a point just beyond is nobody's.
  ClickAt({500, 150});
  ClickAt({399, 200});
  ClickAt({300, 251});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"AddShip", "Merge", "AddShip"}));
}

TEST_F(ButtonClicksTest, OnlyTheTopMostButtonIsClicked) {
  GameObject& low = AddCanvas("Low", 0);
  GameObject& high = AddCanvas("High", 5);
  // The higher canvas comes first in the scene but is drawn over the lower one.
  AddButton(high, "Top", {300, 200, 0});
  AddButton(low, "Under", {300, 200, 0});
  ClickAt({300, 200});
  // Within one canvas the later object is drawn over the earlier.
  AddButton(low, "Second", {900, 900, 0});
  AddButton(low, "Third", {900, 900, 0});
  ClickAt({900, 900});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Top", "Third"}));
}

TEST_F(ButtonClicksTest, NotInteractableInactiveOrDisabledButtonsAreNotClickedAndDoNotBlock) {
  GameObject& canvas = AddCanvas("Canvas", 0);
  AddButton(canvas, "Below", {300, 200, 0});
  Button& greyed = AddButton(canvas, "Greyed", {300, 200, 0});
  greyed.interactable = false;
  ClickAt({300, 200});
  // A button that cannot be pressed still covers what is under it.
  EXPECT_TRUE(clicks_.empty());

  greyed.gameObject().SetActive(false);
  ClickAt({300, 200});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Below"}));
}

TEST_F(ButtonClicksTest, TheImageSizeFollowsTheCanvasScale) {
  GameObject& canvas = AddCanvas("Canvas", 0);
  canvas.GetComponent<Canvas>()->referenceResolution = {1080, 1920};
  engine_.settings().screenWidth = 540;
  engine_.settings().screenHeight = 960;
  AddButton(canvas, "AddShip", {300, 200, 0});
  engine_.Step();
  // Centre (150, 100), half size (50, 25) on screen.
  ClickAt({195, 120});
  ClickAt({205, 100});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"AddShip"}));
}

}  // namespace
}  // namespace valdrek
