// The generated game scene's purchase buttons as the content tool wires them: for each one,
// the curve asset it prices from, the interface button and price text it drives, and what
// its click runs. A button priced from another's curve, or a click bound to the wrong
// target, fails here even though every button still works on its own.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/bound_event.h"
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/weapon_data_list.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/economy/xp_data.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"
#include "game/fleet/button_power.h"
#include "game/fleet/button_upgrade_ship.h"
#include "tests/game/fleet/fleet_world.h"

namespace valdrek::fleet_test {
namespace {

struct Wiring {
  std::string name;
  std::string holder;  // the object that holds the purchase component
  std::string curve;   // the curve asset it prices from
  std::string button;  // the interface button it listens to; its price text is "Cost" below
  // What the click event runs: a method of a component type on an object. Empty for the
  // upgrade buttons, whose click raises the weapon level of `upgradesShip` itself.
  std::string clickTarget, clickType, clickMethod;
  int upgradesShip = -1;
};

void PrintTo(const Wiring& w, std::ostream* os) {
  *os << w.name;
}

std::vector<Wiring> Table() {
  std::vector<Wiring> rows = {
      {"AddShip", "/Buttons/AddShip", "assets/curves/button_add_ship", "/Canvas/AddShipButton",
       "/LaunchPlatform", "ShipsOnPlatform", "LaunchNewShip"},
      {"Merge", "/Buttons/Merge", "assets/curves/button_merge", "/Canvas/MergeButton",
       "/MergeManager", "MergeManager", "Do_Merge"},
      {"Power", "/Buttons/Power", "assets/curves/button_power", "/Canvas/PowerButton",
       "/WeaponUpgrades", "WeaponUpgradeManager", "AddToDamageMultiplier"},
  };
  for (int k = 0; k < 12; ++k) {
    const std::string n = std::to_string(k);
    rows.push_back({"Upgrade" + n, "/Buttons/Upgrade " + n, "assets/curves/upgrade_ship_" + n,
                    "/Canvas/Upgrades/Upgrade " + n, "", "", "", k});
  }
  return rows;
}

// The object at a scene path ("/Root/Child/..."); null when there is none.
GameObject* At(testing::TestWorld& w, const std::string& path) {
  const std::string rest = path.substr(1);
  const auto slash = rest.find('/');
  GameObject* root = w.engine().activeScene().Find(rest.substr(0, slash));
  if (root == nullptr || slash == std::string::npos) return root;
  Transform* t = root->transform().Find(rest.substr(slash + 1));
  return t != nullptr ? &t->gameObject() : nullptr;
}

// What a purchase component holds, whichever of the four kinds it is.
struct Held {
  const XPData* curve = nullptr;
  const Button* button = nullptr;
  const Text* costText = nullptr;
  const BoundEvent* click = nullptr;
};

Held Read(GameObject& holder) {
  if (auto* b = holder.GetComponent<Button_AddShip>())
    return {b->buttonData.get(), b->button.get(), b->costText.get(), &b->buttonClickEvent};
  if (auto* b = holder.GetComponent<Button_Merge>())
    return {b->buttonData.get(), b->button.get(), b->costText.get(), &b->buttonClickEvent};
  if (auto* b = holder.GetComponent<Button_Power>())
    return {b->buttonData.get(), b->button.get(), b->costText.get(), &b->buttonClickEvent};
  if (auto* b = holder.GetComponent<Button_UpgradeShip>())
    return {b->buttonData.get(), b->button.get(), b->costText.get(), nullptr};
  ADD_FAILURE() << holder.name() << " holds no purchase button";
  return {};
}

class SceneWiringTest : public ::testing::TestWithParam<Wiring> {};

TEST_P(SceneWiringTest, PricesFromItsCurveOnItsOwnButtonAndText) {
  FleetWorld f;
  const Wiring& row = GetParam();
  GameObject* holder = At(f.w(), row.holder);
  ASSERT_NE(holder, nullptr) << row.holder;
  const Held held = Read(*holder);
  const XPData* curve = f.w().content().LoadAsset<XPData>(row.curve);
  ASSERT_NE(curve, nullptr) << row.curve;
  EXPECT_EQ(held.curve, curve) << "priced from another curve than " << row.curve;
  GameObject* button = At(f.w(), row.button);
  GameObject* cost = At(f.w(), row.button + "/Cost");
  ASSERT_NE(button, nullptr) << row.button;
  ASSERT_NE(cost, nullptr) << row.button << "/Cost";
  EXPECT_EQ(held.button, button->GetComponent<Button>());
  EXPECT_EQ(held.costText, cost->GetComponent<Text>());
}

TEST_P(SceneWiringTest, ItsClickRunsItsOwnPurchase) {
  FleetWorld f;
  const Wiring& row = GetParam();
  GameObject* holder = At(f.w(), row.holder);
  ASSERT_NE(holder, nullptr) << row.holder;
  const Held held = Read(*holder);
  if (row.upgradesShip < 0) {
    ASSERT_NE(held.click, nullptr);
    ASSERT_EQ(held.click->bindings().size(), 1u);
    const BoundEvent::Binding& bound = held.click->bindings().front();
    const auto* target = dynamic_cast<const Component*>(bound.target.get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(&target->gameObject(), At(f.w(), row.clickTarget)) << row.clickTarget;
    EXPECT_EQ(TypeRegistry::Get().Of(*target)->name, row.clickType);
    EXPECT_EQ(bound.method, row.clickMethod);
    return;
  }
  // An upgrade button's click raises its own ship level's weapon level and no other.
  auto& lists = WeaponUpgradeManager::Instance->weaponDataLists;
  std::vector<int> before;
  for (const auto& l : lists) before.push_back(l.weaponLevel);
  CurrencyData::Instance->Diamonds = LargeNumber(1e9);
  f.w().Step();
  ASSERT_TRUE(held.button->interactable);
  f.w().Click(*At(f.w(), row.button)->GetComponent<Button>());
  for (size_t k = 0; k < lists.size(); ++k) {
    const int raised = static_cast<int>(k) == row.upgradesShip ? 1 : 0;
    EXPECT_EQ(lists[k].weaponLevel, before[k] + raised) << "weapon " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(GameScene, SceneWiringTest, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<Wiring>& info) {
                           return info.param.name;
                         });

TEST(SceneWiringTest, EveryPurchaseButtonOfTheSceneHasARow) {
  FleetWorld f;
  std::vector<GameObject*> holders;
  for (auto* b : f.w().engine().FindObjectsOfType<Button_AddShip>())
    holders.push_back(&b->gameObject());
  for (auto* b : f.w().engine().FindObjectsOfType<Button_Merge>())
    holders.push_back(&b->gameObject());
  for (auto* b : f.w().engine().FindObjectsOfType<Button_Power>())
    holders.push_back(&b->gameObject());
  for (auto* b : f.w().engine().FindObjectsOfType<Button_UpgradeShip>())
    holders.push_back(&b->gameObject());
  const std::vector<Wiring> rows = Table();
  EXPECT_EQ(holders.size(), rows.size());
  for (const Wiring& row : rows) {
    GameObject* holder = At(f.w(), row.holder);
    EXPECT_NE(std::find(holders.begin(), holders.end(), holder), holders.end()) << row.holder;
  }
}

}  // namespace
}  // namespace valdrek::fleet_test
