#pragma once
// Reads of saved values with the range the game itself writes. A value outside it (a negative
// amount, a level no play reaches, a list longer than the game makes) is told once as damaged
// by the save file, which then keeps a copy of itself, and reads as absent: the field keeps
// its value and play goes on from there.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/numbers/large_number.h"

namespace valdrek {

class SaveFile;

// An int from `lo` to `hi`, both included.
std::optional<int> LoadIntWithin(SaveFile& f, const std::string& key, int lo, int hi);
// An amount of zero or more.
std::optional<LargeNumber> LoadAmount(SaveFile& f, const std::string& key);
// A finite factor of zero or more.
std::optional<float> LoadFactor(SaveFile& f, const std::string& key);
// A list of at most `most` ints.
std::optional<std::vector<int>> LoadIntListUpTo(SaveFile& f, const std::string& key, size_t most);

}  // namespace valdrek
