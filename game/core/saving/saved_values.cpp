/*
 * Wraps the save file's typed loads in range checks. An absent or in-range value passes straight
 * through, while one out of range is reported under its key and becomes nullopt, so callers need
 * just one test for both failures.
 */
#include "game/core/saving/saved_values.h"

#include <cmath>

#include "engine/numbers/number_format.h"
#include "engine/storage/save_file.h"

namespace valdrek {

std::optional<int> LoadIntWithin(SaveFile& f, const std::string& key, int lo, int hi) {
  const std::optional<int> v = f.LoadInt(key);
  if (!v || (*v >= lo && *v <= hi)) return v;
  // With lo 0 and hi 5, a stored 7 is reported as "7, outside 0 to 5".
  f.ReportDamaged(
      key, std::to_string(*v) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi));
  return std::nullopt;
}

std::optional<LargeNumber> LoadAmount(SaveFile& f, const std::string& key) {
  const std::optional<LargeNumber> v = f.LoadLargeNumber(key);
  if (!v || *v >= LargeNumber(0)) return v;
  f.ReportDamaged(key, "a negative amount");
  return std::nullopt;
}

std::optional<float> LoadFactor(SaveFile& f, const std::string& key) {
  const std::optional<float> v = f.LoadFloat(key);
  // The finite test is what stops positive infinity, which would pass the sign test; NaN fails
  // both.
  if (!v || (std::isfinite(*v) && *v >= 0)) return v;
  f.ReportDamaged(key, FormatFloatGeneral(*v) + ", not a finite factor of zero or more");
  return std::nullopt;
}

std::optional<std::vector<int>> LoadIntListUpTo(SaveFile& f, const std::string& key, size_t most) {
  std::optional<std::vector<int>> v = f.LoadIntList(key);
  if (!v || v->size() <= most) return v;
  f.ReportDamaged(key, std::to_string(v->size()) + " entries, more than the " +
                           std::to_string(most) + " the game keeps");
  return std::nullopt;
}

}  // namespace valdrek
