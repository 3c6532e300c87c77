/*
 * Pins down a map from exact positions to vertex indices. TryEmplace returns the index now held
 * and whether it was added, and Find returns that index or -1. The cases cover component equality,
 * NaN keys, and growth followed by Clear.
 */
#include "game/planet/surface/vertex_dictionary.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace valdrek {
namespace {

TEST(VertexDictionaryTest, StoresTheFirstIndexOfEachExactPosition) {
  VertexDictionary dict;
  EXPECT_EQ(dict.Find(Vector3(1, 2, 3)), -1);
  EXPECT_EQ(dict.TryEmplace(Vector3(1, 2, 3), 0), std::make_pair(0, true));
  // The offered 5 is dropped: the pair hands back the stored 0, so a caller can reuse the earlier
  // vertex.
  EXPECT_EQ(dict.TryEmplace(Vector3(1, 2, 3), 5), std::make_pair(0, false));
  EXPECT_EQ(dict.Find(Vector3(1, 2, 3)), 0);
  // One bit off is another position; -0 equals 0.
  EXPECT_EQ(dict.TryEmplace(Vector3(1, 2, std::nextafter(3.0f, 4.0f)), 1), std::make_pair(1, true));
  EXPECT_EQ(dict.TryEmplace(Vector3(0, 0, 0), 2), std::make_pair(2, true));
  EXPECT_EQ(dict.Find(Vector3(-0.0f, 0, -0.0f)), 2);
  EXPECT_EQ(dict.size(), 3u);
}

TEST(VertexDictionaryTest, NanNeverMatches) {
  VertexDictionary dict;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(dict.TryEmplace(Vector3(nan, 0, 0), 4), std::make_pair(4, true));
  // NaN is unequal even to itself, so the same key is accepted again, yet neither call adds to
  // size().
  EXPECT_EQ(dict.TryEmplace(Vector3(nan, 0, 0), 5), std::make_pair(5, true));
  EXPECT_EQ(dict.Find(Vector3(nan, 0, 0)), -1);
  EXPECT_EQ(dict.size(), 0u);
}

TEST(VertexDictionaryTest, KeepsEveryEntryAcrossGrowth) {
  VertexDictionary dict;
  int next = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y)
      for (int z = 0; z < 40; ++z) {
        // Multiples of 0.25 this small are exact in float, so the second pass rebuilds identical
        // keys.
        const Vector3 p(x * 0.5f - 10, y * 0.25f, z * -0.75f);
        ASSERT_TRUE(dict.TryEmplace(p, next++).second);
      }
  EXPECT_EQ(dict.size(), 64000u);
  next = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y)
      for (int z = 0; z < 40; ++z) {
        ASSERT_EQ(dict.Find(Vector3(x * 0.5f - 10, y * 0.25f, z * -0.75f)), next++);
      }
  dict.Clear();
  EXPECT_EQ(dict.size(), 0u);
  EXPECT_EQ(dict.Find(Vector3(-10, 0, 0)), -1);
}

}  // namespace
}  // namespace valdrek
