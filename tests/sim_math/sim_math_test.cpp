// Our sine and cosine against the C library's, and the build's arithmetic.
#include "sim_math/sim_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace gw::test {
namespace {

// Distance in representable doubles (same-sign values; both finite).
std::uint64_t UlpsApart(double a, double b) {
    auto key = [](double v) {
        const auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t ka = key(a), kb = key(b);
    return ka > kb ? static_cast<std::uint64_t>(ka - kb) : static_cast<std::uint64_t>(kb - ka);
}

struct Range {
    double from, to;
    int samples;
};

// The phases the game steps through (0 .. 8 pi), the quadrant edges, small
// arguments, negatives, and large arguments far past anything the game reaches.
constexpr Range kRanges[] = {
    {0, 8 * std::numbers::pi, 200'000},
    {-8 * std::numbers::pi, 0, 50'000},
    {-1e-6, 1e-6, 10'000},
    {0.78, 0.79, 10'000},
    {1.56, 1.58, 10'000},
    {100, 1e3, 50'000},
    {-1e5, 1e5, 100'000},
    {1e5, 8e5, 50'000},
};

TEST(SimMath, SinAndCosStayWithinTwoUlpOfTheCLibrary) {
    for (const Range& r : kRanges) {
        std::uint64_t worstSin = 0, worstCos = 0;
        for (int i = 0; i <= r.samples; ++i) {
            const double x = r.from + (r.to - r.from) * i / r.samples;
            worstSin = std::max(worstSin, UlpsApart(sim::Sin(x), std::sin(x)));
            worstCos = std::max(worstCos, UlpsApart(sim::Cos(x), std::cos(x)));
        }
        EXPECT_LE(worstSin, 2u) << "sin over " << r.from << " .. " << r.to;
        EXPECT_LE(worstCos, 2u) << "cos over " << r.from << " .. " << r.to;
    }
}

// Near a zero of sin or cos the result is tiny, and ulps are counted at its
// own scale: the reduction must keep enough bits of pi there.
TEST(SimMath, ZerosNearMultiplesOfHalfPi) {
    for (int k = 1; k < 200'000; k += 7) {
        const double x = k * (std::numbers::pi / 2);
        EXPECT_LE(UlpsApart(sim::Sin(x), std::sin(x)), 2u) << k;
        EXPECT_LE(UlpsApart(sim::Cos(x), std::cos(x)), 2u) << k;
    }
}

TEST(SimMath, ExactValuesAndWhatLiesOutsideTheDomain) {
    EXPECT_EQ(sim::Sin(0.0), 0.0);
    EXPECT_TRUE(std::signbit(sim::Sin(-0.0)));
    EXPECT_EQ(sim::Cos(0.0), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {nan, inf, -inf, 1e300, -0x1p50})
        EXPECT_TRUE(std::isnan(sim::Sin(x)) && std::isnan(sim::Cos(x))) << x;
}

// The simulation's files are compiled without contraction: a * b + c rounds
// twice. Here a * b is 1 - 2^-60, which rounds to 1; a fused multiply-add
// (on a CPU that has one) would give -2^-60 instead of 0.
TEST(SimMath, MultiplyThenAddRoundsTwice) {
    const double a = 1 + 0x1p-30, b = 1 - 0x1p-30;
    EXPECT_EQ(sim::MulAdd(a, b, -1.0), 0.0);
}

}  // namespace
}  // namespace gw::test
