// The power-of-ten tables against values computed independently, and the
// scaling that is built on them: its factors, their order and its faults.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "extended/Extended.h"
#include "numtext/PowersOfTen.h"

namespace rendite {
namespace {

// The nearest extended values of 10^n, 10^(32 j) and 10^(512 m), worked out
// with exact rational arithmetic (Python fractions: the power rounded to a
// 64-bit significand, ties to even) and written as exact hex literals.
constexpr long double kExpectedSmall[32] = {
    0x8p-3L,
    0xap+0L,
    0xc.8p+3L,
    0xf.ap+6L,
    0x9.c4p+10L,
    0xc.35p+13L,
    0xf.424p+16L,
    0x9.8968p+20L,
    0xb.ebc2p+23L,
    0xe.e6b28p+26L,
    0x9.502f9p+30L,
    0xb.a43b74p+33L,
    0xe.8d4a51p+36L,
    0x9.184e72ap+40L,
    0xb.5e620f48p+43L,
    0xe.35fa931ap+46L,
    0x8.e1bc9bf04p+50L,
    0xb.1a2bc2ec5p+53L,
    0xd.e0b6b3a764p+56L,
    0x8.ac7230489e8p+60L,
    0xa.d78ebc5ac62p+63L,
    0xd.8d726b7177a8p+66L,
    0x8.78678326eac9p+70L,
    0xa.968163f0a57b4p+73L,
    0xd.3c21bcecceda1p+76L,
    0x8.4595161401484ap+80L,
    0xa.56fa5b99019a5c8p+83L,
    0xc.ecb8f27f4200f3ap+86L,
    0x8.13f3978f8940984p+90L,
    0xa.18f07d736b90be5p+93L,
    0xc.9f2c9cd04674edfp+96L,
    0xf.c6f7c4045812296p+99L
};

constexpr long double kExpectedMedium[16] = {
    0x8p-3L,
    0x9.dc5ada82b70b59ep+103L,
    0xc.2781f49ffcfa6d5p+209L,
    0xe.fb3ab16c59b14a3p+315L,
    0x9.3ba47c980e98cep+422L,
    0xb.616a12b7fe617aap+528L,
    0xe.070f78d3927556bp+634L,
    0x8.a5296ffe33cc93p+741L,
    0xa.a7eebfb9df9de8ep+847L,
    0xd.226fc195c6a2f8cp+953L,
    0x8.1842f29f2cce376p+1060L,
    0x9.fa42700db900ad2p+1166L,
    0xc.4c5e310aef8aa17p+1272L,
    0xf.28a9c07e9b09c59p+1378L,
    0x9.57a4ae1ebf7f3d4p+1485L,
    0xb.83ed8dc0795a262p+1591L
};

constexpr long double kExpectedLarge[10] = {
    0x8p-3L,
    0xe.319a0aea60e91c7p+1697L,
    0xc.976758681750c17p+3398L,
    0xb.2b8353b3993a7e4p+5099L,
    0x9.e8b3b5dc53d5de5p+6800L,
    0x8.ca554c020a1f0a6p+8501L,
    0xf.9895d25d88b5a8bp+10201L,
    0xd.d5dc8a2bf27f3f8p+11902L,
    0xc.46052028a20979bp+13603L,
    0xa.e3511626ed559fp+15304L
};

TEST(PowersOfTenTest, SmallPowersAreTheExactIntegers)
{
    // 10^n fits 64 bits up to n = 19; as 5^n × 2^n it is exact up to n = 27,
    // where 5^n still has at most 64 bits.
    std::uint64_t ten = 1;
    for (int n = 0; n <= 19; ++n, ten *= 10) {
        EXPECT_EQ(kPowersOfTen[n], static_cast<long double>(ten)) << "10^" << n;
    }
    std::uint64_t five = 1;
    for (int n = 0; n <= 27; ++n, five *= 5) {
        EXPECT_EQ(kPowersOfTen[n], std::ldexp(static_cast<long double>(five), n)) << "10^" << n;
    }
}

TEST(PowersOfTenTest, EveryEntryIsTheNearestExtendedValue)
{
    for (int n = 0; n < 32; ++n)
        EXPECT_EQ(kPowersOfTen[n], kExpectedSmall[n]) << "10^" << n;
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(kPowersOfTen32[j], kExpectedMedium[j]) << "10^" << 32 * j;
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(kPowersOfTen512[m], kExpectedLarge[m]) << "10^" << 512 * m;
}

TEST(PowersOfTenTest, PowersFrom28OnAreTheRoundedExactProducts)
{
    // 10^27 and 10^(n - 27) are exact, so their product, rounded once to
    // nearest by the FPU, is the nearest extended value of 10^n.
    const long double tenTo27 = std::ldexp(7450580596923828125.0L, 27); // 5^27 × 2^27
    long double factor = 10.0L;
    for (int n = 28; n <= 32; ++n, factor *= 10.0L) {
        const long double expected = tenTo27 * factor;
        const long double entry = n < 32 ? kPowersOfTen[n] : kPowersOfTen32[1];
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
    EXPECT_EQ(TimesPowerOfTen(X(1.0), 0).Value(), 1.0L);
    EXPECT_EQ(TimesPowerOfTen(X(1.0), 17).Value(), kExpectedSmall[17]);
    EXPECT_EQ(TimesPowerOfTen(X(1.0), 32 * 5).Value(), kExpectedMedium[5]);
    EXPECT_EQ(TimesPowerOfTen(X(1.0), 512 * 9).Value(), kExpectedLarge[9]);
    EXPECT_EQ(OverPowerOfTen(X(1.0), 0).Value(), 1.0L);
    EXPECT_EQ(OverPowerOfTen(X(1.0), 3).Value(), 1.0L / 1000.0L);
}

TEST_F(ScalingTest, FactorsComeSmallThenMediumThenLarge)
{
    // Expected values from exact rational arithmetic with a rounding after
    // each factor in this order; every other order, and the correctly
    // rounded product, give a different last bit here.
    EXPECT_EQ(TimesPowerOfTen(X(3.0), 989).Value(), 0xf.b0d939250dd0c17p+3283L);
    EXPECT_EQ(TimesPowerOfTen(X(3.0), 2654).Value(), 0xf.cd913f1be70bc8ap+8814L);
    EXPECT_EQ(OverPowerOfTen(X(3.0), 3579).Value(), 0xa.96706b9c594e1b4p-11891L);
    EXPECT_EQ(OverPowerOfTen(X(3.0), 3320).Value(), 0xd.c5af1d187b7254dp-11031L);
}

TEST_F(ScalingTest, RangeEndsWithoutFault)
{
    EXPECT_EQ(TimesPowerOfTen(X(1.0), 4932).Value(), 0xd.72cb2a95c7ef6cdp+16380L);
    EXPECT_EQ(TimesPowerOfTen(X(3.0), 4931).Value(), 0x8.11ad198d118fa7bp+16379L);
    EXPECT_EQ(OverPowerOfTen(X(7.0), 4000).Value(), 0x8.8b5c51585510507p-13288L);
    EXPECT_EQ(OverPowerOfTen(X(1.0), 4950).Value(), 0x0.000000000000003p-16385L); // denormal
    EXPECT_EQ(OverPowerOfTen(X(1.0), kPowerOfTenLimit - 1).Value(), 0.0L);
    EXPECT_EQ(TimesPowerOfTen(X(0.0), kPowerOfTenLimit - 1).Value(), 0.0L);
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
