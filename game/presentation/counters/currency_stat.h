#pragma once
// CurrencyStat: a wallet counter. Late in each frame it eases the number it shows toward
// the wallet amount it follows, linearly over lerpDuration seconds of game time. A target
// that moves while an ease runs does not restart it: the counter keeps its start and its
// start time and can jump, reaching the new target lerpDuration after the ease began.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

class CurrencyData;
class Text;
template <class T>
class TypeBuilder;

class CurrencyStat : public Component {
 public:
  enum class Currency { None = 0, Coins = 1, Diamonds = 2, PlanetParts = 3 };

  Currency currency = Currency::None;
  Ref<Text> currencyText;
  LargeNumber currentAmount = 0;
  // Must be greater than 0 (content with 0 or less is refused when it loads).
  float lerpDuration = 1;
  LargeNumber startAmount = 0;
  float lerpStartTime = 0;
  LargeNumber targetAmount = 0;
  Ref<CurrencyData> currencyData;
  bool isLerping = false;

  void Start() override;
  void LateUpdate() override;

  // from + (to - from) x t.
  static LargeNumber LargeNumberLerp(const LargeNumber& from, const LargeNumber& to,
                                     const LargeNumber& t);

  static void Reflect(TypeBuilder<CurrencyStat>& t);
};

}  // namespace valdrek
