/*
 * Builds the offers' scene as a JSON tree from the given options and opens a test world on it. One
 * local helper writes the three offers, which share their layout and differ in name, reward type,
 * active flag and reward event. Objects refer to each other by path from the scene root, so
 * renaming or moving one means changing its paths too. The world is returned before its first
 * step, which the caller has to take.
 */
#include "tests/game/presentation/offers/offers_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {

using nlohmann::json;

std::string OffersScene(const OffersOptions& o) {
  // json::array keeps this a list even with a single entry; the empty list leaves the reward event
  // with nothing to call.
  const json reset =
      o.reset_on_reward
          ? json::array({{{"target", "/RewardedAdSpawner"}, {"method", "ResetTimers"}}})
          : json::array();
  // The name also builds the paths: "CoinOffer" gives "/Canvas/CoinOffer" and
  // "/Canvas/CoinOffer/Amount", which hold only while the result is placed directly under Canvas.
  auto offer = [&](const std::string& name, const std::string& type, bool active) {
    json fields = {{"button", "/Canvas/" + name},
                   {"rewardType", type},
                   {"rewardText", "/Canvas/" + name + "/Amount"},
                   {"button_AddShip", "/AddShip"},
                   {"minMaxAmount", json::parse(o.diamond_range)}};
    // An auto-tap offer gets no GiveReward entry, so the reset option does not touch it.
    if (type != "autoTap") fields["GiveReward"] = reset;
    return json{
        {"name", name},
        {"active", active},
        {"position", {540, 700, 0}},
        {"components", {{{"type", "Button"}}, {{"type", "ButtonRewardedAd"}, {"fields", fields}}}},
        {"children", {{{"name", "Amount"}, {"components", {{{"type", "Text"}}}}}}}};
  };
  // The JSON library reads a braced list of pairs that each begin with a string as an object, and
  // other lists as arrays. A list holding one object therefore needs its extra pair of braces.
  json scene = {
      {"objects",
       {{{"name", "Wallet"}, {"components", {{{"type", "CurrencyData"}}}}},
        {{"name", "WeaponUpgrades"},
         {"components",
          {{{"type", "WeaponUpgradeManager"}, {"fields", {{"GlobalDamageMultiplierLevel", 50}}}}}}},
        {{"name", "Pools"},
         {"children",
          {{{"name", "Coin"},
            {"components",
             {{{"type", "TemplatePool"}, {"fields", {{"prefab", "prefabs/ui/coin"}}}}}}},
           {{"name", "Diamond"},
            {"components",
             {{{"type", "TemplatePool"}, {"fields", {{"prefab", "prefabs/ui/diamond"}}}}}}}}}},
        {{"name", "PoolManager"},
         {"components",
          {{{"type", "PoolManager"},
            {"fields",
             {{"coin", "/Pools/Coin"},
              {"diamond", "/Pools/Diamond"},
              {"uiParent", "/Canvas/UIParent"},
              {"coinTarget", "/Canvas/CoinTarget"},
              {"diamondTarget", "/Canvas/DiamondTarget"}}}}}}},
        {{"name", "AddShip"},
         {"components",
          {{{"type", "Button_AddShip"},
            {"fields", {{"buttonData", "assets/curves/button_add_ship"}, {"buttonLevel", 3}}}}}}},
        {{"name", "Canvas"},
         {"components", {{{"type", "Canvas"}}}},
         {"children",
          {{{"name", "UIParent"}},
           {{"name", "CoinTarget"}, {"position", {120, 1840, 0}}},
           {{"name", "DiamondTarget"}, {"position", {760, 1840, 0}}},
           offer("CoinOffer", "coins", false),
           offer("DiamondOffer", "diamonds", false),
           offer("AutoTapOffer", "autoTap", true)}}},
        {{"name", "RewardedAdSpawner"},
         {"components",
          {{{"type", "RewardedAdSpawner"},
            {"fields",
             {{"rv_coinButton", "/Canvas/CoinOffer"},
              {"rv_diamondButton", "/Canvas/DiamondOffer"},
              {"delayBetweenAds", o.delay},
              {"displayDuration", o.display}}}}}}}}}};
  return scene.dump();
}

std::unique_ptr<testing::TestWorld> OpenOffers(const OffersOptions& options) {
  testing::TestWorldOptions o;
  // A quarter second is exact in binary, so adding up frames brings no rounding error into the
  // times the tests compare.
  o.frame_time = 0.25;
  return OpenScene(OffersScene(options), o);
}

}  // namespace valdrek::presentation_test
