#pragma once
// In-place shuffle of any indexable list (size() and operator[]).
#include <chrono>
#include <cstddef>
#include <iterator>
#include <random>
#include <utility>

namespace valdrek {

class ListExtensions {
 public:
  // Fisher-Yates in Durstenfeld's form, drawing from the class-wide generator, which is
  // seeded from the clock once per run. Main thread only (the generator is not locked).
  template <typename List>
  static void Shuffle(List& list) {
    Shuffle(list, Random);
  }

  // The same with a caller's generator, for reproducible orders (tests, seeded runs).
  template <typename List, typename Generator>
  static void Shuffle(List& list, Generator& generator) {
    for (size_t n = std::size(list); n >= 2; --n) {
      std::uniform_int_distribution<size_t> draw(0, n - 1);
      const size_t k = draw(generator);
      using std::swap;
      swap(list[k], list[n - 1]);
    }
  }

 private:
  static inline std::mt19937 Random{static_cast<std::mt19937::result_type>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count())};
};

}  // namespace valdrek
