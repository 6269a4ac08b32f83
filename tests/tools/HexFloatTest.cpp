// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The case format's hexadecimal floats: written as glibc writes %a and %La
// on x86-64, read exactly (and rounded to nearest, ties to even, past 64
// significant bits), the same on every platform.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "HexFloat.h"

namespace rendite::cases {
namespace {

Float80 Bits(std::uint16_t signExponent, std::uint64_t significand)
{
    return {significand, signExponent};
}

struct ExtendedCase {
    Float80 value;
    const char* text;
};

void PrintTo(const ExtendedCase& c, std::ostream* out) { *out << c.text; }

class ExtendedTextTest : public ::testing::TestWithParam<ExtendedCase> {};

TEST_P(ExtendedTextTest, WrittenAsPercentLaAndReadBack)
{
    const ExtendedCase& c = GetParam();
    EXPECT_EQ(ExtendedHexText(c.value), c.text);
    const std::string text = c.text;
    if (text.find("nan") == std::string::npos) {
        const std::optional<Float80> back = ReadHexFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(ExtendedBitsText(*back), ExtendedBitsText(c.value)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ExtendedTextTest, ::testing::Values(
    ExtendedCase{Bits(0x4002, 0xC800000000000000), "0xc.8p+0"},              // 12.5
    ExtendedCase{Bits(0x3FFF, 0x8000000000000000), "0x8p-3"},                // 1
    ExtendedCase{Bits(0xBFFE, 0xC000000000000000), "-0xcp-4"},               // -0.75
    ExtendedCase{Bits(0x0000, 0x0000000000000000), "0x0p+0"},
    ExtendedCase{Bits(0x8000, 0x0000000000000000), "-0x0p+0"},
    ExtendedCase{Bits(0x0000, 0x0000000000000001), "0x0.000000000000001p-16385"}, // the smallest denormal
    ExtendedCase{Bits(0x0000, 0x4000000000000000), "0x4p-16385"},
    ExtendedCase{Bits(0x0001, 0x8000000000000000), "0x8p-16385"},            // the smallest normal
    ExtendedCase{Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), "0xf.fffffffffffffffp+16380"}, // the largest
    ExtendedCase{Bits(0x7FFF, 0x8000000000000000), "inf"},
    ExtendedCase{Bits(0xFFFF, 0x8000000000000000), "-inf"},
    ExtendedCase{Bits(0xFFFF, 0xC000000000000000), "-nan"},
    ExtendedCase{Bits(0x3FFF, 0x4000000000000000), "nan"}));                 // an unnormal

struct ReadCase {
    const char* text;
    const char* bits; // the extended value read, or "" when the text is no hex float
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.text; }

class HexFloatReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HexFloatReadTest, ReadsTheNearestExtendedValue)
{
    const ReadCase& c = GetParam();
    const std::optional<Float80> value = ReadHexFloat(c.text);
    if (*c.bits == '\0') {
        EXPECT_FALSE(value.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(ExtendedBitsText(*value), c.bits) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, HexFloatReadTest, ::testing::Values(
    ReadCase{"0x1.8p+3", "4002C000000000000000"},
    ReadCase{"-0x1p-1", "BFFE8000000000000000"},
    ReadCase{"0x.8p1", "3FFF8000000000000000"},
    ReadCase{"0x10", "40038000000000000000"},
    ReadCase{"0x0.0p0", "00000000000000000000"},
    ReadCase{"-0x0p+0", "80000000000000000000"},
    // 65 significant bits: the last one is exactly half a unit, ties to even.
    ReadCase{"0x1.0000000000000001p0", "3FFF8000000000000000"},
    ReadCase{"0x1.0000000000000003p0", "3FFF8000000000000002"},
    // Just above half a unit, and a carry out of the top bit.
    ReadCase{"0x1.00000000000000010000001p0", "3FFF8000000000000001"},
    ReadCase{"0x1.ffffffffffffffffp0", "40008000000000000000"},
    // Denormals, rounding into the normal range, underflow to zero.
    ReadCase{"0x1p-16445", "00000000000000000001"},
    ReadCase{"0x1p-16446", "00000000000000000000"},
    ReadCase{"0x1.8p-16446", "00000000000000000001"},
    ReadCase{"0x1.fffffffffffffffep-16383", "00018000000000000000"},
    // Beyond the range: infinity.
    ReadCase{"0x1p16384", "7FFF8000000000000000"},
    ReadCase{"inf", "7FFF8000000000000000"},
    ReadCase{"-inf", "FFFF8000000000000000"},
    ReadCase{"nan", "7FFFC000000000000000"},
    // Not hex floats.
    ReadCase{"", ""}, ReadCase{"1.5", ""}, ReadCase{"0x", ""}, ReadCase{"0x1p", ""}, ReadCase{"0x1q", ""},
    ReadCase{"0x1.8p+3 ", ""}, ReadCase{"0x1..8", ""}));

TEST(DoubleTextTest, WrittenAsPercentA)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.0, "0x1p+0"},           {12.0, "0x1.8p+3"},       {-0.0, "-0x0p+0"},
                 {0x1p-1074, "0x0.0000000000001p-1022"}, {0x1.8p-1023, "0x0.cp-1022"},
                 {0x1.fffffffffffffp+1023, "0x1.fffffffffffffp+1023"}};
    for (const auto& c : cases)
        EXPECT_EQ(DoubleHexText(c.value), c.text);
}

TEST(BitsTextTest, TwentyAndSixteenHexDigits)
{
    const auto one = ReadExtendedBits("3fff8000000000000000");
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(ExtendedBitsText(*one), "3FFF8000000000000000");
    EXPECT_FALSE(ReadExtendedBits("3FFF800000000000000").has_value());
    EXPECT_FALSE(ReadExtendedBits("3FFF80000000000000G0").has_value());
    const auto d = ReadDoubleBits("3FF0000000000000");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, 1.0);
    EXPECT_EQ(DoubleBitsText(-2.0), "C000000000000000");
    EXPECT_FALSE(ReadDoubleBits("3FF000000000000").has_value());
}

} // namespace
} // namespace rendite::cases
