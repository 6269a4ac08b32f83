// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The power-of-ten tables against values computed independently (with exact
// rational arithmetic, by tests/oracle/gen_powers_of_ten.py), and the scaling
// that is built on them: its factors, their order and its faults.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "HostExtended.h"
#include "PowersOfTenExpected.h" // kExpected…: written by tests/oracle/gen_powers_of_ten.py
#include "extended/Extended.h"
#include "numtext/PowersOfTen.h"

namespace rendite {
namespace {

TEST(PowersOfTenTest, SmallPowersAreTheExactIntegers)
{
    // 10^n fits 64 bits up to n = 19; as 5^n × 2^n it is exact up to n = 27,
    // where 5^n still has at most 64 bits.
    std::uint64_t ten = 1;
    for (int n = 0; n <= 19; ++n, ten *= 10) {
        EXPECT_EQ(test::Host(kPowersOfTen[n]), static_cast<long double>(ten)) << "10^" << n;
    }
    std::uint64_t five = 1;
    for (int n = 0; n <= 27; ++n, five *= 5) {
        EXPECT_EQ(test::Host(kPowersOfTen[n]), std::ldexp(static_cast<long double>(five), n)) << "10^" << n;
    }
}

TEST(PowersOfTenTest, EveryEntryIsTheNearestExtendedValue)
{
    for (int n = 0; n < 32; ++n)
        EXPECT_EQ(test::Host(kPowersOfTen[n]), kExpectedSmall[n]) << "10^" << n;
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(test::Host(kPowersOfTen32[j]), kExpectedMedium[j]) << "10^" << 32 * j;
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(test::Host(kPowersOfTen512[m]), kExpectedLarge[m]) << "10^" << 512 * m;
}

TEST(PowersOfTenTest, PowersFrom28OnAreTheRoundedExactProducts)
{
    // 10^27 and 10^(n - 27) are exact, so their product, rounded once to
    // nearest (by the x87, or exact in a binary128 long double and then
    // rounded to extended), is the nearest extended value of 10^n.
    const long double tenTo27 = std::ldexp(7450580596923828125.0L, 27); // 5^27 × 2^27
    long double factor = 10.0L;
    for (int n = 28; n <= 32; ++n, factor *= 10.0L) {
        const long double expected = test::Host(test::Ext80(tenTo27 * factor));
        const long double entry = test::Host(n < 32 ? kPowersOfTen[n] : kPowersOfTen32[1]);
        EXPECT_EQ(entry, expected) << "10^" << n;
    }
}

class ScalingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

using X = Ext<Checked>;

TEST_F(ScalingTest, SingleFactorsAreTheTableEntries)
{
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(1.0), 0).Value()), 1.0L);
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(1.0), 17).Value()), kExpectedSmall[17]);
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(1.0), 32 * 5).Value()), kExpectedMedium[5]);
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(1.0), 512 * 9).Value()), kExpectedLarge[9]);
    EXPECT_EQ(test::Host(OverPowerOfTen(X(1.0), 0).Value()), 1.0L);
    EXPECT_EQ(OverPowerOfTen(X(1.0), 3).Value(), (X(1.0) / X(1000.0)).Value()); // one division by the exact 1000
}

TEST_F(ScalingTest, FactorsComeSmallThenMediumThenLarge)
{
    // Expected values from exact rational arithmetic with a rounding after
    // each factor in this order; every other order, and the correctly
    // rounded product, give a different last bit here.
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(3.0), 989).Value()), 0xf.b0d939250dd0c17p+3283L);
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(3.0), 2654).Value()), 0xf.cd913f1be70bc8ap+8814L);
    EXPECT_EQ(test::Host(OverPowerOfTen(X(3.0), 3579).Value()), 0xa.96706b9c594e1b4p-11891L);
    EXPECT_EQ(test::Host(OverPowerOfTen(X(3.0), 3320).Value()), 0xd.c5af1d187b7254dp-11031L);
}

TEST_F(ScalingTest, RangeEndsWithoutFault)
{
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(1.0), 4932).Value()), 0xd.72cb2a95c7ef6cdp+16380L);
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(3.0), 4931).Value()), 0x8.11ad198d118fa7bp+16379L);
    EXPECT_EQ(test::Host(OverPowerOfTen(X(7.0), 4000).Value()), 0x8.8b5c51585510507p-13288L);
    EXPECT_EQ(test::Host(OverPowerOfTen(X(1.0), 4950).Value()), 0x0.000000000000003p-16385L); // denormal
    EXPECT_EQ(test::Host(OverPowerOfTen(X(1.0), kPowerOfTenLimit - 1).Value()), 0.0L);
    EXPECT_EQ(test::Host(TimesPowerOfTen(X(0.0), kPowerOfTenLimit - 1).Value()), 0.0L);
}

TEST_F(ScalingTest, ProductBeyondTheRangeOverflows)
{
    EXPECT_THROW(TimesPowerOfTen(X(1.0), 4933), EOverflow);
    EXPECT_THROW(TimesPowerOfTen(X(-2.0), 4932), EOverflow);
    EXPECT_THROW(TimesPowerOfTen(X(1e300), kPowerOfTenLimit - 1), EOverflow);
}

TEST_F(ScalingTest, UncheckedGivesTheSameBits)
{
    using U = Ext<Unchecked>;
    for (std::uint32_t n = 0; n < kPowerOfTenLimit; n += 7) {
        EXPECT_EQ(OverPowerOfTen(U(3.0), n).Value(), OverPowerOfTen(X(3.0), n).Value()) << n;
        if (n <= 4932) {
            EXPECT_EQ(TimesPowerOfTen(U(1.0), n).Value(), TimesPowerOfTen(X(1.0), n).Value()) << n;
        }
    }
}

} // namespace
} // namespace rendite
