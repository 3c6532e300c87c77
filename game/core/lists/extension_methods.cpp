#include "game/core/lists/extension_methods.h"

#include <cmath>
#include <cstddef>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/numbers/number_format.h"

namespace valdrek {

const std::array<std::string, 109> ExtensionMethods::ScoreNames = [] {
  std::array<std::string, 109> names{"", "k", "M", "B", "T"};
  for (size_t i = 5; i < names.size(); ++i) {
    names[i] = {static_cast<char>('a' + (i - 5) / 26), static_cast<char>('a' + (i - 5) % 26)};
  }
  return names;
}();

std::string ExtensionMethods::Score2dec(const LargeNumber& Score) {
  static const LargeNumber kThreshold(900);
  static const LargeNumber kHundred(100);
  static const LargeNumber kTen(10);

  LargeNumber v = Score;
  size_t i = 0;
  // Stops at the last suffix instead of one past it: from 9e326 on the amount keeps "dz"
  // and shows a number of 900 or more ("900dz", "1E+76dz") rather than running off the table.
  while (i + 1 < ScoreNames.size() && v >= kThreshold) {
    v = v / kHundred;
    v = v / kTen;
    ++i;
  }

  bool two_decimals = v < LargeNumber(1);
  if (!two_decimals) {
    // Read back under the device format: with a comma decimal separator "12.5" reads as
    // 125 or not at all, and the amount then keeps its general text.
    const std::optional<double> read = TryParseDecimal(v.ToString());
    two_decimals = read.has_value() && std::fmod(*read, 1.0) != 0.0;
  }
  return (two_decimals ? v.ToStringF2() : v.ToString()) + ScoreNames[i];
}

void ExtensionMethods::randomPitchPlay(AudioSource& aud) {
  if (aud.isPlaying()) return;
  aud.pitch = Random::Range(0.8f, 1.3f);
  aud.Play();
}

}  // namespace valdrek
