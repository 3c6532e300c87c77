#pragma once
// Short on-screen text of amounts that grow without bound ("0.90k", "1.50M", "420ab").
#include <array>
#include <string>

#include "engine/numbers/large_number.h"

namespace valdrek {
class AudioSource;
}

namespace valdrek {

class ExtensionMethods {
 public:
  // Entry i is the suffix of 1000^i: "", "k", "M", "B", "T", then "aa".."dz" (index 108).
  static const std::array<std::string, 109> ScoreNames;

  // Divides by 1000 while the amount is 900 or more and appends the matching suffix; a
  // fraction shows two decimals ("1.13k"), a whole number none ("1k"), below 1 always
  // two decimals ("0.90k", "0.00"). Amounts of 9e326 and more keep the last suffix with
  // a larger number ("900dz").
  static std::string Score2dec(const LargeNumber& Score);

  // Plays `aud` at a random pitch from 0.8 to 1.3 unless it is already playing.
  static void randomPitchPlay(AudioSource& aud);
};

}  // namespace valdrek
