// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The fixed-decimals writer on properties over many values: integers and
// binary fractions against their plain decimal form, the limits on length,
// the shape of both forms, and that it never raises a fault flag. The
// documented examples and the exact corner cases are in
// tests/cases/fixed-*.cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "HostExtended.h"
#include "extended/Extended.h"
#include "numtext/FixedText.h"

namespace rendite {
namespace {

// FixedText on a value written as the host's long double.
std::string Fixed(long double value, int width, int decimals)
{
    return FixedText(test::Ext80(value), width, decimals);
}

class FixedTextTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

// `text` padded on the left with blanks to `width`.
std::string RightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Whether text[from, to) is non-empty and all digits.
bool AllDigits(const std::string& text, std::size_t from, std::size_t to)
{
    if (from >= to || to > text.size())
        return false;
    for (std::size_t i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Whether `text` is an optional '-', digits, and optionally '.' and digits.
bool IsFixedForm(const std::string& text)
{
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return AllDigits(text, start, text.size());
    return AllDigits(text, start, point) && AllDigits(text, point + 1, text.size());
}

// Whether `text` is a blank or '-', a digit 1 to 9, '.', `significant` - 1
// digits, "E+" and four digits.
bool IsExponentForm(const std::string& text, int significant)
{
    const auto mark = static_cast<std::size_t>(significant) + 2;
    return text.size() == mark + 6 && (text[0] == ' ' || text[0] == '-') && text[1] >= '1' && text[1] <= '9' &&
           text[2] == '.' && AllDigits(text, 3, mark) && text.compare(mark, 2, "E+") == 0 &&
           AllDigits(text, mark + 2, mark + 6);
}

// Integers below 10^18 (all of whose digits the writer shows): powers of
// ten and two, their neighbours, the edges of the carry digit, random ones.
std::vector<std::uint64_t> SampleIntegers()
{
    constexpr std::uint64_t kLimit = 1'000'000'000'000'000'000;
    std::vector<std::uint64_t> values = {0, 1, 9, 15, 16, 17, 99, kLimit - 1};
    std::uint64_t power = 1;
    for (int n = 0; n < 18; ++n, power *= 10)
        values.insert(values.end(), {power - 1, power, power + 1, 16 * power - 1, 16 * power, 10 * power - 1});
    for (int bit = 1; bit < 60; ++bit) {
        const std::uint64_t twos = std::uint64_t{1} << bit;
        values.insert(values.end(), {twos - 1, twos, twos + 1});
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 300; ++i)
        values.push_back((random() % kLimit) >> (i % 60));
    std::erase_if(values, [](std::uint64_t v) { return v >= kLimit; });
    return values;
}

TEST_F(FixedTextTest, IntegersShowAllTheirDigits)
{
    for (const std::uint64_t i : SampleIntegers()) {
        const auto value = static_cast<long double>(i);
        const std::string digits = std::to_string(i);
        EXPECT_EQ(Fixed(value, 0, 0), digits);
        EXPECT_EQ(Fixed(value, 5, 2), RightAligned(digits + ".00", 5));
        EXPECT_EQ(Fixed(-value, 25, 3), RightAligned("-" + digits + ".000", 25));
    }
}

TEST_F(FixedTextTest, BinaryFractionsRoundHalfAwayFromZero)
{
    // j + 1/4 and j + 3/4 have 17 significant digits at most here, all of
    // them exact in the 18-digit form.
    std::mt19937_64 random(11);
    for (int n = 0; n < 200; ++n) {
        const std::uint64_t j = random() % 1'000'000'000'000'000 >> (n % 50);
        const std::string whole = std::to_string(j);
        const std::string next = std::to_string(j + 1);
        const long double quarter = static_cast<long double>(j) + 0.25L;
        const long double threeQuarters = static_cast<long double>(j) + 0.75L;
        const long double half = static_cast<long double>(j) + 0.5L;
        EXPECT_EQ(Fixed(quarter, 0, 2), whole + ".25");
        EXPECT_EQ(Fixed(quarter, 0, 1), whole + ".3");
        EXPECT_EQ(Fixed(-quarter, 0, 1), "-" + whole + ".3");
        EXPECT_EQ(Fixed(threeQuarters, 0, 1), whole + ".8");
        EXPECT_EQ(Fixed(threeQuarters, 0, 0), next);
        EXPECT_EQ(Fixed(half, 0, 0), next);
        EXPECT_EQ(Fixed(-half, 0, 0), "-" + next);
        EXPECT_EQ(Fixed(half, 0, 4), whole + ".5000");
    }
}

// Finite values from the whole range, both signs, and the non-finite ones.
std::vector<long double> SampleValues()
{
    // The extended range's ends, and the largest value below 2^120.
    const long double trueMin = test::Host(FromBits({1, 0}));
    const long double min = test::Host(arith::MakeExtended(std::uint64_t{1} << 63, -16382 - 63));
    const long double max = test::Host(arith::MakeExtended(~std::uint64_t{0}, 16383 - 63));
    const long double below2To120 = test::Host(arith::MakeExtended(~std::uint64_t{0}, 120 - 64));
    std::vector<long double> values = {0.0L,  trueMin, min,      1e-300L, 0.004L, 0.125L, 1.0L,    9.999L,
                                       10.0L, 15.99L,  16.0L,    123.456L, 1e17L,  1e18L,  1.2e36L, below2To120,
                                       0x1p120L, 1.06e37L, 9.96e36L, 1e300L, 1e4000L, max};
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    values.insert(values.end(), {std::numeric_limits<long double>::infinity(),
                                 -std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()});
    return values;
}

TEST_F(FixedTextTest, AtMost255CharactersAndAtLeastTheWidth)
{
    for (const long double value : SampleValues())
        for (const int width : {-5, 0, 5, 10, 26, 254, 255, 256, 1000})
            for (const int decimals : {-1, 0, 2, 215, 216, 217, 1000}) {
                const std::string text = Fixed(value, width, decimals);
                EXPECT_LE(text.size(), 255u) << value << ' ' << width << ' ' << decimals;
                EXPECT_GE(text.size(), static_cast<std::size_t>(std::clamp(width, 0, 255)));
            }
    EXPECT_EQ(Fixed(-1.2e36L, 0, 216).size(), 255u);
    EXPECT_EQ(Fixed(-1.2e36L, 0, 217), Fixed(-1.2e36L, 0, 216));
    EXPECT_EQ(Fixed(1.0L, 1000, 0), Fixed(1.0L, 255, 0));
}

TEST_F(FixedTextTest, NeverRaisesAFaultFlag)
{
    for (const long double value : SampleValues())
        for (const int width : {0, 5, 26})
            for (const int decimals : {0, 2, 216}) {
                arith::ClearFlags();
                (void)Fixed(value, width, decimals);
                EXPECT_EQ(arith::Status() & kFaultFlags, 0) << value << ' ' << width << ' ' << decimals;
            }
}

TEST_F(FixedTextTest, FixedFormShape)
{
    for (const long double value : SampleValues()) {
        if (!std::isfinite(value) || std::fabs(value) >= 0x1p120L)
            continue;
        for (const int decimals : {0, 1, 2, 17, 18, 19, 216}) {
            const std::string text = Fixed(value, 0, decimals);
            EXPECT_TRUE(IsFixedForm(text)) << text;
            EXPECT_EQ(text[0] == '-', std::signbit(value)) << text;
            const std::size_t point = text.find('.');
            if (decimals == 0) {
                EXPECT_EQ(point, std::string::npos) << text;
            } else {
                EXPECT_EQ(text.size() - point - 1, static_cast<std::size_t>(decimals)) << text;
            }
        }
    }
}

TEST_F(FixedTextTest, ExponentFormFrom2To120)
{
    for (const long double value : SampleValues()) {
        if (!std::isfinite(value) || std::fabs(value) < 0x1p120L)
            continue;
        for (int width = -1; width <= 30; ++width) {
            const int significant = std::clamp(width - 8, 2, 18);
            const std::string text = Fixed(value, width, 2);
            const std::size_t length = static_cast<std::size_t>(std::max(width, 8 + significant));
            ASSERT_EQ(text.size(), length) << text;
            const std::string form = text.substr(text.size() - static_cast<std::size_t>(8 + significant));
            EXPECT_TRUE(IsExponentForm(form, significant)) << text;
            EXPECT_EQ(form[0] == '-', value < 0) << text;
        }
    }
}

TEST_F(FixedTextTest, ExponentIsTheDecimalExponent)
{
    // Values within a few ulps of 10^n, from 10^37 (10^36 is below 2^120)
    // up to 10^4932: whether the scaling leaves 1.000... or 9.999... (with a
    // rounding carry), the text at width 5 is 1.0 × 10^n.
    long double power = 1e36L;
    for (int n = 37; n <= 4932; ++n) {
        power *= 10.0L;
        std::string expected = " 1.0E+" + std::to_string(n);
        expected.insert(6, 4 - std::to_string(n).size(), '0');
        EXPECT_EQ(Fixed(power, 5, 2), expected) << n;
        EXPECT_EQ(Fixed(-power, 5, 2), "-" + expected.substr(1)) << n;
    }
}

} // namespace
} // namespace rendite
