#pragma once
// In-place shuffle of any indexable list (size() and operator[]).
#include <chrono>
#include <cstddef>
#include <iterator>
#include <random>
#include <utility>

#include "engine/core/engine.h"

namespace valdrek {

// The shuffle's own generator, one per engine, seeded from the clock when the engine first
// shuffles (so orders differ from run to run, as designers expect of a shuffle).
class ListShuffleGenerator : public EngineModule {
 public:
  explicit ListShuffleGenerator(Engine& engine)
      : EngineModule(engine),
        generator(static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}
  std::mt19937 generator;
};

class ListExtensions {
 public:
  // Fisher-Yates in Durstenfeld's form, drawing from the current engine's shuffle generator.
  // Main thread only (the generator is not locked).
  template <typename List>
  static void Shuffle(List& list) {
    Shuffle(list, Engine::Current().Get<ListShuffleGenerator>().generator);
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
};

}  // namespace valdrek
