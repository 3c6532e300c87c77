/*
 * Checks that shuffling keeps the elements, can be repeated from a seed and shows no strong bias.
 * Most calls pass a seeded generator, which keeps the results the same from run to run. The
 * overload without one takes its generator from the running engine, so the tests that use it
 * create an engine first. The last two tests shuffle thousands of times and compare the share of
 * each order with its expected value.
 */
#include "game/core/lists/list_extensions.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

TEST(ListExtensionsTest, ShortListsStayUnchanged) {
  // Needed by the one-argument Shuffle calls below, even for a list with nothing to swap.
  Engine engine;
  std::mt19937 random(7);
  std::vector<int> empty;
  ListExtensions::Shuffle(empty, random);
  ListExtensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());

  std::vector<std::string> one = {"only"};
  for (int i = 0; i < 10; ++i) ListExtensions::Shuffle(one, random);
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(ListExtensionsTest, ShuffleIsAPermutation) {
  Engine engine;
  std::vector<int> original(100);
  std::iota(original.begin(), original.end(), 0);

  std::vector<int> seeded = original;
  std::mt19937 random(42);
  ListExtensions::Shuffle(seeded, random);
  EXPECT_TRUE(std::is_permutation(seeded.begin(), seeded.end(), original.begin()));
  // The fixed seed makes this repeatable; an unchanged order of 100 elements would be a 1 in 100!
  // chance.
  EXPECT_NE(seeded, original);

  std::vector<int> clock_seeded = original;
  ListExtensions::Shuffle(clock_seeded);
  EXPECT_TRUE(std::is_permutation(clock_seeded.begin(), clock_seeded.end(), original.begin()));
  // The generator belongs to the engine that runs the game: a second engine has its own.
  std::mt19937* first = &engine.Get<ListShuffleGenerator>().generator;
  Engine other;
  EXPECT_NE(&other.Get<ListShuffleGenerator>().generator, first);

  // A fixed-size array shuffles as well as a vector does. Sorting it afterwards shows that no word
  // was lost or doubled.
  std::array<std::string, 4> words = {"a", "b", "c", "d"};
  ListExtensions::Shuffle(words, random);
  std::sort(words.begin(), words.end());
  EXPECT_EQ(words, (std::array<std::string, 4>{"a", "b", "c", "d"}));
}

TEST(ListExtensionsTest, SameSeedGivesTheSameOrder) {
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  std::mt19937 first(99), second(99);
  ListExtensions::Shuffle(a, first);
  ListExtensions::Shuffle(b, second);
  EXPECT_EQ(a, b);
}

TEST(ListExtensionsTest, TwoElementsSwapAboutHalfTheTime) {
  std::mt19937 random(2024);
  constexpr int kRuns = 4000;
  int swapped = 0;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<int> pair = {1, 2};
    ListExtensions::Shuffle(pair, random);
    if (pair[0] == 2) ++swapped;
  }
  // With 4000 runs the standard deviation of the share is about 0.008, so 0.05 leaves more than
  // six of them as margin.
  EXPECT_NEAR(swapped / static_cast<double>(kRuns), 0.5, 0.05);
}

TEST(ListExtensionsTest, AllOrdersOfThreeAreAboutEquallyLikely) {
  // Catches an off-by-one range (Sattolo's variant never leaves an element in place) and
  // the naive swap-with-any, whose orders are uneven.
  std::mt19937 random(5);
  constexpr int kRuns = 6000;
  std::map<std::vector<int>, int> counts;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<int> list = {0, 1, 2};
    ListExtensions::Shuffle(list, random);
    ++counts[list];
  }
  // An order that never came up would have no entry in the map. Sattolo's variant, for example,
  // reaches only two of the six.
  EXPECT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) {
    EXPECT_NEAR(count / static_cast<double>(kRuns), 1.0 / 6.0, 0.03);
  }
}

}  // namespace
}  // namespace valdrek
