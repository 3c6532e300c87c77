/*
 * Tests the offer buttons that pay out when pressed. An offer settles its amount each time its
 * object is activated: the current add-ship price for coins, a random whole number for diamonds. A
 * press logs a design event, credits the wallet, takes icons from that currency's pool and raises
 * GiveReward; the auto-tap offer does only the logging and the raising. If the wallet is gone, a
 * press on the coin offer pays nothing and raises nothing.
 */
#include "game/presentation/offers/button_rewarded_ad.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/services/local_analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/lists/extension_methods.h"
#include "game/fleet/button_add_ship.h"
#include "tests/game/presentation/offers/offers_world.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

class ButtonRewardedAdTest : public ::testing::Test {
 protected:
  void Open(OffersOptions o = {}) {
    world_ = OpenOffers(o);
    world_->Step();  // start steps; the add-ship button prices itself late in the frame
    wallet_ = world_->Find<CurrencyData>();
    add_ship_ = world_->Find<Button_AddShip>();
  }
  // Also works on a hidden offer, since FindObject finds inactive objects too.
  ButtonRewardedAd& Offer(const std::string& name) {
    return *world_->FindObject(name)->GetComponent<ButtonRewardedAd>();
  }
  void Press(const std::string& name) { world_->FindObject(name)->GetComponent<Button>()->Click(); }
  // Returns the names of the logged design events in call order and skips other kinds of call. The
  // cast to a reference throws if the engine runs on another analytics backend.
  std::vector<std::string> DesignEvents() {
    std::vector<std::string> out;
    auto& a = dynamic_cast<LocalAnalytics&>(world_->engine().Get<AnalyticsService>().sdk());
    for (const auto& e : a.log().entries())
      if (e["call"] == "design") out.push_back(e["event"]);
    return out;
  }
  // Counts the icons taken from a pool and not yet returned.
  int Icons(const std::string& pool) {
    return world_->FindObject(pool)->GetComponent<TemplatePool>()->ActiveCount();
  }
  // Shows an offer as the spawner does: by activating its object.
  void Show(const std::string& name) { world_->FindObject(name)->SetActive(true); }

  std::unique_ptr<testing::TestWorld> world_;
  CurrencyData* wallet_ = nullptr;
  Button_AddShip* add_ship_ = nullptr;
};

TEST_F(ButtonRewardedAdTest, TheCoinOfferIsWorthTheAddShipPriceWhenShown) {
  Open();
  const LargeNumber price = add_ship_->costValue;
  // A price of 0 would let the comparison below pass for an offer that was never priced.
  ASSERT_GT(price, LargeNumber(0));
  Show("CoinOffer");
  ButtonRewardedAd& offer = Offer("CoinOffer");
  EXPECT_EQ(offer.rewardValue, price);
  EXPECT_EQ(Offer("CoinOffer").rewardText->text, ExtensionMethods::Score2dec(price));
  // The amount does not follow the price while the offer stays on screen.
  add_ship_->buttonLevel = 10;
  world_->Step();
  // The price must really have moved, or the next check would prove nothing.
  ASSERT_NE(add_ship_->costValue, price);
  EXPECT_EQ(offer.rewardValue, price);
  // Shown again, it takes the new price.
  world_->FindObject("CoinOffer")->SetActive(false);
  Show("CoinOffer");
  EXPECT_EQ(offer.rewardValue, add_ship_->costValue);
}

TEST_F(ButtonRewardedAdTest, ACoinOfferCreditsThePriceTimesThePowerMultiplier) {
  OffersOptions o;
  // Keeps GiveReward free of the scene's own reaction, so the offer stays up and can be pressed
  // again.
  o.reset_on_reward = false;
  Open(o);
  // While enabled, the button would reprice itself and overwrite the 1200 set next.
  add_ship_->set_enabled(false);  // its last refresh priced it at 1,200
  add_ship_->costValue = 1200;
  Show("CoinOffer");
  EXPECT_EQ(Offer("CoinOffer").rewardText->text, ExtensionMethods::Score2dec(1200));
  int rewards = 0;
  Offer("CoinOffer").GiveReward.AddListener([&] { ++rewards; });
  Press("CoinOffer");
  // 1200 * 1.5 = 1800, where 1.5 is the power multiplier in this scene.
  EXPECT_NEAR(wallet_->Coins.ToDouble(), 1800, 1e-3);
  EXPECT_EQ(Icons("Coin"), 20);
  // Pressed twice more while shown, with nothing on GiveReward: three grants in all.
  Press("CoinOffer");
  Press("CoinOffer");
  EXPECT_NEAR(wallet_->Coins.ToDouble(), 5400, 1e-3);
  // No frame runs between the presses, so no icon has gone back yet: 3 * 20.
  EXPECT_EQ(Icons("Coin"), 60);
  EXPECT_EQ(rewards, 3);
  EXPECT_EQ(DesignEvents(), (std::vector<std::string>(3, "RV Click:Coins")));
}

TEST_F(ButtonRewardedAdTest, TheDiamondAmountIsAWholeNumberOfItsRange) {
  Open();
  std::set<double> seen;
  for (int i = 0; i < 400; ++i) {
    // The amount is drawn on activation, so the offer has to be hidden before it can draw again.
    world_->FindObject("DiamondOffer")->SetActive(false);
    Show("DiamondOffer");
    const double v = Offer("DiamondOffer").rewardValue.ToDouble();
    EXPECT_EQ(v, std::floor(v));
    EXPECT_GE(v, 5);
    EXPECT_LE(v, 10);
    seen.insert(v);
  }
  // 10 only when the draw hits 10 exactly.
  EXPECT_EQ(seen, (std::set<double>{5, 6, 7, 8, 9}));
  // Read before the press, so the wallet is compared with the amount that was on show.
  const double amount = Offer("DiamondOffer").rewardValue.ToDouble();
  EXPECT_EQ(Offer("DiamondOffer").rewardText->text, ExtensionMethods::Score2dec(amount));
  Press("DiamondOffer");
  // No multiplier on diamonds, ten icons.
  EXPECT_DOUBLE_EQ(wallet_->Diamonds.ToDouble(), amount);
  EXPECT_EQ(Icons("Diamond"), 10);
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"RV Click:Diamonds"});
}

TEST_F(ButtonRewardedAdTest, TheAutoTapOfferGrantsNothingItselfAndRaisesItsEvent) {
  Open();
  int rewards = 0;
  Offer("AutoTapOffer").GiveReward.AddListener([&] { ++rewards; });
  Press("AutoTapOffer");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"RV Click:AutoTap"});
  EXPECT_TRUE(wallet_->Coins.IsZero());
  EXPECT_TRUE(wallet_->Diamonds.IsZero());
  // Neither pool hands out an icon, so whatever listens to GiveReward has to provide the effect.
  EXPECT_EQ(Icons("Coin") + Icons("Diamond"), 0);
}

TEST_F(ButtonRewardedAdTest, AHiddenOfferNoLongerListensToItsButton) {
  Open();
  Show("DiamondOffer");
  world_->FindObject("DiamondOffer")->SetActive(false);
  // Raising onClick directly goes around Button::Click, so silence here means that the offer took
  // its listener off when it was hidden.
  Offer("DiamondOffer").button->onClick.Invoke();
  EXPECT_TRUE(DesignEvents().empty());
  EXPECT_TRUE(wallet_->Diamonds.IsZero());
}

TEST_F(ButtonRewardedAdTest, WithoutAWalletNothingIsGrantedOrAnnounced) {
  Open();
  Show("CoinOffer");
  int rewards = 0;
  Offer("CoinOffer").GiveReward.AddListener([&] { ++rewards; });
  world_->engine().Destroy(wallet_->gameObject());
  // The step lets the destruction finish; the assertion after it makes sure that Instance no
  // longer points to a wallet.
  world_->Step();
  ASSERT_FALSE(CurrencyData::Instance);
  Press("CoinOffer");
  EXPECT_EQ(rewards, 0);  // the offer stays: the reward was not granted
  EXPECT_TRUE(world_->FindObject("CoinOffer")->activeSelf());
  // The press without a wallet is reported once in the log.
  EXPECT_EQ(Lines(world_->log(), LogLevel::Error).size(), 1u);
}

TEST_F(ButtonRewardedAdTest, WithoutIconPoolsTheRewardIsStillPaid) {
  Open();
  // Removes the pools before the offer is shown, so the payment is proved not to depend on the
  // icons.
  world_->engine().Destroy(*world_->FindObject("PoolManager"));
  world_->Step();
  Show("DiamondOffer");
  const LargeNumber amount = Offer("DiamondOffer").rewardValue;
  Press("DiamondOffer");
  EXPECT_EQ(wallet_->Diamonds, amount);
}

TEST(ButtonRewardedAdContentTest, ANegativeDiamondRangeIsRefusedWhenTheSceneLoads) {
  OffersOptions o;
  o.diamond_range = "[-5, 3]";
  testing::TestWorld world;
  EXPECT_FALSE(world.LoadSceneJson("offers", OffersScene(o)));
  const auto errors = Lines(world.log(), LogLevel::Error);
  // Guards the access to errors[0] below.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("minMaxAmount must not be negative"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace valdrek::presentation_test
