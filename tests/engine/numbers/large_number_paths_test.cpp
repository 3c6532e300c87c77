// The double path of sums and products against the wide path they must equal bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/numbers/large_number.h"

namespace valdrek {
namespace {

struct Pair {
  LargeNumber a;
  LargeNumber b;
};

// Tallies how often the double path answered and fails on any answer that differs.
struct Tally {
  int answered = 0;
  int handed_over = 0;
};

::testing::AssertionResult SameNumber(const LargeNumber& got, const LargeNumber& want) {
  if (got.mantissa() == want.mantissa() && got.exponent() == want.exponent())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "double path " << got.mantissa() << "e" << got.exponent() << ", wide path "
         << want.mantissa() << "e" << want.exponent();
}

void CheckSum(const Pair& p, Tally& tally) {
  const LargeNumber wide = LargeNumber::WideSum(p.a, p.b);
  LargeNumber fast;
  if (LargeNumber::DoubleSum(p.a, p.b, fast)) {
    ++tally.answered;
    EXPECT_TRUE(SameNumber(fast, wide)) << p.a.mantissa() << "e" << p.a.exponent() << " + "
                                        << p.b.mantissa() << "e" << p.b.exponent();
  } else {
    ++tally.handed_over;
  }
  EXPECT_TRUE(SameNumber(p.a + p.b, wide));
}

void CheckProduct(const Pair& p, Tally& tally) {
  const LargeNumber wide = LargeNumber::WideProduct(p.a, p.b);
  LargeNumber fast;
  if (LargeNumber::DoubleProduct(p.a, p.b, fast)) {
    ++tally.answered;
    EXPECT_TRUE(SameNumber(fast, wide)) << p.a.mantissa() << "e" << p.a.exponent() << " * "
                                        << p.b.mantissa() << "e" << p.b.exponent();
  } else {
    ++tally.handed_over;
  }
  EXPECT_TRUE(SameNumber(p.a * p.b, wide));
}

// A mantissa in [1, 10) with every bit random, and a random sign.
class Draws {
 public:
  explicit Draws(uint64_t seed) : rng_(seed) {}
  double Mantissa() {
    double m = std::uniform_real_distribution<double>(1.0, 10.0)(rng_);
    // uniform_real_distribution leaves the low bits of larger values thin; stir them.
    const uint64_t bits = std::bit_cast<uint64_t>(m) ^ (rng_() & 0xFFF);
    m = std::bit_cast<double>(bits);
    return m >= 1.0 && m < 10.0 ? m : 1.5;
  }
  double Signed(double m) { return (rng_() & 1) != 0 ? -m : m; }
  int64_t Between(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(rng_);
  }

 private:
  std::mt19937_64 rng_;
};

TEST(LargeNumberPathsTest, RandomSumsOfEveryExponentGapMatchTheWidePath) {
  Draws draws(20261229);
  Tally tally;
  for (int i = 0; i < 400000; ++i) {
    const int64_t exponent = draws.Between(-40, 40);
    const int64_t gap = draws.Between(0, 19);
    const bool mixed_signs = i % 4 == 0;
    const double a = draws.Mantissa();
    const double b = mixed_signs ? draws.Signed(draws.Mantissa()) : draws.Mantissa();
    CheckSum({LargeNumber::FromParts(a, exponent), LargeNumber::FromParts(b, exponent - gap)},
             tally);
    if (HasFailure()) return;
  }
  // The double path must carry nearly all of them, or it is no faster.
  EXPECT_GT(tally.answered, 9 * tally.handed_over);
}

TEST(LargeNumberPathsTest, RandomProductsMatchTheWidePath) {
  Draws draws(77);
  Tally tally;
  for (int i = 0; i < 400000; ++i) {
    const LargeNumber a =
        LargeNumber::FromParts(draws.Signed(draws.Mantissa()), draws.Between(-300, 300));
    const LargeNumber b =
        LargeNumber::FromParts(draws.Signed(draws.Mantissa()), draws.Between(-300, 300));
    CheckProduct({a, b}, tally);
    if (HasFailure()) return;
  }
  EXPECT_GT(tally.answered, 9 * tally.handed_over);
}

// Sums whose exact value is a tie between two doubles: the wide path rounds them to even,
// and the double path must not guess.
TEST(LargeNumberPathsTest, ExactTiesAreHandedOver) {
  Draws draws(5);
  for (int i = 0; i < 2000; ++i) {
    // Two mantissas in [1, 2) with their last bits set add to a value in [2, 4) that needs
    // one bit more than a double holds.
    const double unit = std::ldexp(1.0, -52);
    const double a = 1.0 + unit * static_cast<double>(2 * draws.Between(0, 1 << 30) + 1);
    const double b = 1.0 + unit * static_cast<double>(2 * draws.Between(0, 1 << 30));
    const Pair sum{LargeNumber::FromParts(a, 3), LargeNumber::FromParts(b, 3)};
    LargeNumber fast;
    EXPECT_FALSE(LargeNumber::DoubleSum(sum.a, sum.b, fast)) << a << " + " << b;
    // Three times a mantissa with its last bit set is a tie as well.
    const Pair product{LargeNumber::FromParts(3.0, 0), LargeNumber::FromParts(a, 0)};
    EXPECT_FALSE(LargeNumber::DoubleProduct(product.a, product.b, fast)) << "3 * " << a;
    Tally tally;
    CheckSum(sum, tally);
    CheckProduct(product, tally);
  }
}

// Values next to where the double path hands over: ties and near-ties, mantissas near 1,
// 10 and 100, cancellations, and the ends of the exponent range.
TEST(LargeNumberPathsTest, EdgesOfTheDoublePathMatchTheWidePath) {
  const int64_t kMax = LargeNumber::kMaxExponent;
  std::vector<Pair> sums, products;
  const auto parts = [](double m, int64_t e) { return LargeNumber::FromParts(m, e); };
  const double below_ten = std::nextafter(10.0, 0.0);
  // Walks a few units in the last place either side of each value.
  const auto around = [](double m, int steps) {
    std::vector<double> out;
    double down = m, up = m;
    out.push_back(m);
    for (int i = 0; i < steps; ++i) {
      down = std::nextafter(down, 0.0);
      up = std::nextafter(up, 100.0);
      out.push_back(down);
      out.push_back(up);
    }
    return out;
  };
  for (double m : around(5.0, 8)) {
    sums.push_back({parts(m, 0), parts(5.0, 0)});       // near 10
    sums.push_back({parts(m, 0), parts(-4.0, 0)});      // near 1
    sums.push_back({parts(m * 1.98, 0), parts(m, 0)});  // near 15 and ties in [8, 16)
    products.push_back({parts(m, 0), parts(2.0, 0)});   // near 10
    products.push_back({parts(m, 0), parts(1.98, 0)});  // near 9.9
    products.push_back({parts(m, 3), parts(below_ten, -2)});
  }
  for (double m : around(below_ten, 6)) {
    if (m >= 10.0) continue;
    for (int64_t gap = 0; gap <= 18; ++gap) {
      sums.push_back({parts(m, 7), parts(1.0, 7 - gap)});
      sums.push_back({parts(m, 7), parts(9.5, 7 - gap)});
      sums.push_back({parts(-m, 7), parts(9.0, 7 - gap)});
    }
    products.push_back({parts(m, 0), parts(m, 0)});  // near 100
    products.push_back({parts(m, 0), parts(1.0, 0)});
    products.push_back({parts(m, 0), parts(std::nextafter(1.0, 2.0), 0)});
  }
  for (double m : around(1.0, 6)) {
    if (m < 1.0) continue;
    for (int64_t gap = 0; gap <= 18; ++gap) {
      sums.push_back({parts(m, -3), parts(-9.99999, -3 - gap)});
      sums.push_back({parts(m, -3), parts(1e-5 + 1, -3 - gap)});
    }
    products.push_back({parts(m, 0), parts(m, 0)});
  }
  for (double root : {std::sqrt(10.0), std::sqrt(99.0), std::sqrt(2.0), std::sqrt(8.0)})
    for (double m : around(root, 4)) products.push_back({parts(m, 0), parts(m, 0)});
  // Powers of two, where the doubles below lie twice as close.
  for (double p : {2.0, 4.0, 8.0})
    for (double m : around(p, 6))
      for (int64_t gap = 0; gap <= 5; ++gap) sums.push_back({parts(m, 0), parts(3e-5, -gap)});
  // Near-ties one and three places apart: the tenth of the small one lands on the tie.
  for (double m : around(1.25, 12)) {
    sums.push_back({parts(m, 1), parts(1.0 + std::ldexp(1.0, -50), 0)});
    sums.push_back({parts(m, 3), parts(5.0 + std::ldexp(1.0, -48), 0)});
  }
  // The ends of the exponent range: saturation, and results too small to keep.
  sums.push_back({parts(9.5, kMax), parts(9.5, kMax)});
  sums.push_back({parts(5.0, -kMax), parts(-4.5, -kMax)});
  sums.push_back({parts(9.0, -kMax), parts(3.0, -kMax)});
  products.push_back({parts(5.0, kMax), parts(5.0, kMax)});
  products.push_back({parts(2.0, -kMax), parts(3.0, -5)});
  products.push_back({parts(4.0, -kMax), parts(3.0, 0)});
  products.push_back({parts(2.0, -kMax), parts(3.0, 0)});
  products.push_back({parts(9.9, kMax), parts(1.5, 0)});
  products.push_back({parts(1.5, kMax - 1), parts(9.9, 0)});
  // Zeros.
  sums.push_back({LargeNumber(), parts(3.0, 4)});
  sums.push_back({parts(3.0, 4), LargeNumber()});
  products.push_back({LargeNumber(), parts(3.0, 4)});

  Tally tally;
  for (const Pair& p : sums) {
    CheckSum(p, tally);
    CheckSum({-p.a, p.b}, tally);
    CheckSum({p.b, -p.a}, tally);
  }
  for (const Pair& p : products) {
    CheckProduct(p, tally);
    CheckProduct({-p.a, p.b}, tally);
  }
  // Both ways occur among the edges.
  EXPECT_GT(tally.answered, 0);
  EXPECT_GT(tally.handed_over, 0);
}

}  // namespace
}  // namespace valdrek
