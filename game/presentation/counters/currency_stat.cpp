#include "game/presentation/counters/currency_stat.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/lists/extension_methods.h"

namespace valdrek {

void CurrencyStat::Start() {
  currencyData = CurrencyData::Instance;
}

LargeNumber CurrencyStat::LargeNumberLerp(const LargeNumber& from, const LargeNumber& to,
                                          const LargeNumber& t) {
  return from + (to - from) * t;
}

void CurrencyStat::LateUpdate() {
  // Without a wallet the counter keeps its target, as a counter of kind None does.
  if (CurrencyData* wallet = currencyData.get()) {
    switch (currency) {
      case Currency::Coins:
        targetAmount = wallet->Coins;
        break;
      case Currency::Diamonds:
        targetAmount = wallet->Diamonds;
        break;
      case Currency::PlanetParts:
        targetAmount = wallet->planetParts;
        break;
      case Currency::None:
        break;
    }
  }
  if (currentAmount != targetAmount || isLerping) {
    const float now = Time::time();
    if (!isLerping) {
      startAmount = currentAmount;
      lerpStartTime = now;
      isLerping = true;
    }
    // A duration that is not positive (only code can set one) shows the target at once
    // instead of dividing by zero.
    const float t = lerpDuration > 0 ? (now - lerpStartTime) / lerpDuration : 1.0f;
    currentAmount = LargeNumberLerp(startAmount, targetAmount, LargeNumber(t));
    if (t >= 1) {
      currentAmount = targetAmount;
      isLerping = false;
    }
  }
  if (Text* shown = currencyText.get()) shown->text = ExtensionMethods::Score2dec(currentAmount);
}

void CurrencyStat::Reflect(TypeBuilder<CurrencyStat>& t) {
  t.Field("currency", &CurrencyStat::currency)
      .Field("currencyText", &CurrencyStat::currencyText)
      .Field("lerpDuration", &CurrencyStat::lerpDuration)
      .Field("targetAmount", &CurrencyStat::targetAmount)
      .Validate([](const CurrencyStat& c) {
        // An ease of no length would divide by zero every frame.
        return c.lerpDuration > 0 ? std::string()
                                  : std::string("lerpDuration must be greater than 0");
      });
}

}  // namespace valdrek
