// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The number reader on what the case files cannot hold: long texts, texts
// with NUL bytes, properties over many integers, and its use of the x87
// flags. The syntax and the range are covered by tests/cases/read-*.cases.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "HostExtended.h"
#include "extended/Extended.h"
#include "numtext/ReadNumber.h"

namespace rendite {
namespace {

class ReadNumberTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
};

constexpr std::size_t kMegabyte = 1 << 20;

// The value `text` reads as, as the host's long double.
long double ValueOf(const std::string& text)
{
    return test::Host(ReadNumber(text).Value);
}

// Value and stop position of `text`, for comparing in one assertion.
std::pair<long double, std::size_t> Read(const std::string& text)
{
    const NumberReading reading = ReadNumber(text);
    return {test::Host(reading.Value), reading.StopPosition};
}

// Integers of up to 64 bits: powers, their neighbours, and random ones.
std::vector<std::uint64_t> SampleIntegers()
{
    std::vector<std::uint64_t> values = {0, 1, 9, 10, 99, 100, UINT64_MAX};
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint64_t power = std::uint64_t{1} << bit;
        values.insert(values.end(), {power - 1, power, power + 1});
    }
    std::uint64_t power = 1;
    for (int n = 0; n < 19; ++n, power *= 10)
        values.insert(values.end(), {power - 1, power, power + 1, 5 * power});
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 200; ++i)
        values.push_back(random() >> (i % 64));
    return values;
}

TEST_F(ReadNumberTest, IntegersBelow2To64AreExact)
{
    // value × 10 + digit stays exact while it fits 64 bits.
    for (const std::uint64_t i : SampleIntegers()) {
        const auto exact = static_cast<long double>(i);
        const std::string digits = std::to_string(i);
        EXPECT_EQ(Read(digits), std::make_pair(exact, std::size_t{0})) << digits;
        EXPECT_EQ(Read("  +" + digits), std::make_pair(exact, std::size_t{0})) << digits;
        EXPECT_EQ(Read("-" + digits), std::make_pair(-exact, std::size_t{0})) << digits;
        // A stop returns the digits so far, whatever follows.
        EXPECT_EQ(Read(digits + "%"), std::make_pair(exact, digits.size() + 1)) << digits;
    }
}

TEST_F(ReadNumberTest, DecimalPlacesAreOneDivision)
{
    // 100 i + 25 is exact, and one division by the exact 100 rounds once:
    // the result is i + 0.25 whenever that is an extended value.
    for (const std::uint64_t i : SampleIntegers()) {
        if (i >= (std::uint64_t{1} << 57))
            continue;
        const std::string text = std::to_string(i) + ".25";
        EXPECT_EQ(ValueOf(text), static_cast<long double>(i) + 0.25L) << text;
        EXPECT_EQ(ValueOf(text + "E2"), static_cast<long double>(i * 100 + 25)) << text;
    }
    // A single factor 10^n (exact for n ≤ 27) is one correctly rounded
    // quotient or product.
    using X = Ext<Unchecked>;
    long double power = 1.0L;
    for (int n = 0; n <= 27; ++n, power *= 10.0L) {
        const X exactPower = X::Raw(test::Ext80(power));
        EXPECT_EQ(ValueOf("1e-" + std::to_string(n)), test::Host((X(1.0) / exactPower).Value())) << n;
        EXPECT_EQ(ValueOf("7.5e" + std::to_string(n + 1)), test::Host((X(75.0) * exactPower).Value())) << n;
    }
}

TEST_F(ReadNumberTest, MegabyteTextsReadInFull)
{
    EXPECT_EQ(Read(std::string(kMegabyte, '0') + "5"), std::make_pair(5.0L, std::size_t{0}));
    EXPECT_EQ(Read(std::string(kMegabyte, ' ') + "5"), std::make_pair(5.0L, std::size_t{0}));
    EXPECT_EQ(Read(std::string(kMegabyte, ' ')), std::make_pair(0.0L, kMegabyte + 1));
    EXPECT_EQ(Read(std::string(kMegabyte, '0') + "x"), std::make_pair(0.0L, kMegabyte + 1));
    // Over a million decimal places: k is far below -5120.
    EXPECT_EQ(Read("0." + std::string(kMegabyte, '0') + "1"), std::make_pair(0.0L, std::size_t{0}));
    // ... unless an exponent brings it back: 25 × 10^((2^20 - 1) - 2^20).
    EXPECT_EQ(ValueOf("0." + std::string(kMegabyte - 2, '0') + "25e" + std::to_string(kMegabyte - 1)), 2.5L);
}

TEST_F(ReadNumberTest, AMegabyteLongExponentIsTooLargeOrTooSmallAndStopsWhereItEnds)
{
    const std::string nines(kMegabyte, '9');
    EXPECT_THROW(ReadNumber("1e" + nines), EOverflow);
    EXPECT_THROW(ReadNumber("1." + std::string(kMegabyte, '0') + "e" + nines), EOverflow);
    EXPECT_EQ(Read("1e-" + nines), std::make_pair(0.0L, std::size_t{0}));
    EXPECT_EQ(Read("-0.5e-" + nines), std::make_pair(-0.0L, std::size_t{0}));
    EXPECT_TRUE(std::signbit(ValueOf("-0e" + nines)));
    EXPECT_EQ(Read("1e" + nines + "%"), std::make_pair(1.0L, kMegabyte + 3));
}

TEST_F(ReadNumberTest, DigitsBeyondTheRangeOverflowAsTheyAccumulate)
{
    // Expected bits from exact rational arithmetic, rounding after each
    // product and each sum.
    EXPECT_EQ(Read("1" + std::string(4932, '0')), std::make_pair(0xd.72cb2a95c7ef6cdp+16380L, std::size_t{0}));
    EXPECT_EQ(Read(std::string(4932, '9')), std::make_pair(0xd.72cb2a95c7ef6cdp+16380L, std::size_t{0}));
    EXPECT_EQ(Read("1" + std::string(4000, '0') + "e-4000"), std::make_pair(0xf.ffffffffffffffbp-4L, std::size_t{0}));
    EXPECT_EQ(Read("0." + std::string(4940, '0') + "1"), std::make_pair(0x0.0000000a383f4a3p-16385L, std::size_t{0}));

    EXPECT_THROW(ReadNumber("1" + std::string(4933, '0')), EOverflow);
    EXPECT_THROW(ReadNumber(std::string(kMegabyte, '9')), EOverflow);
    // The fault comes before the character that would have stopped reading,
    // and decimal places accumulate as well.
    EXPECT_THROW(ReadNumber(std::string(4933, '9') + "x"), EOverflow);
    EXPECT_THROW(ReadNumber("-5." + std::string(4933, '0')), EOverflow);
    EXPECT_THROW(ReadNumber("." + std::string(4933, '9') + "e-9000"), EOverflow);
}

TEST_F(ReadNumberTest, OverflowIsReportedAsEOverflowWithItsMessage)
{
    try {
        ReadNumber("1e4933");
        FAIL() << "no fault";
    } catch (const EOverflow& fault) {
        EXPECT_STREQ(fault.what(), "Gleitkommaüberlauf");
        EXPECT_STREQ(fault.ClassName(), "EOverflow");
    }
}

TEST_F(ReadNumberTest, EarlierFlagsDoNotFault)
{
    // Sticky flags left by arithmetic before the call (here an overflow and
    // an invalid operation, masked) are not the reader's faults.
    using X = Ext<Unchecked>;
    const volatile double huge = DBL_MAX; // known only at run time
    X infinite = X(huge);
    for (int i = 0; i < 16; ++i) // DBL_MAX^17 is beyond the extended range
        infinite = infinite * X(huge);
    const volatile double invalid = Store(infinite - infinite); // kept: the flags are its effect
    (void)invalid;
    ASSERT_EQ(arith::Status() & (kOverflowFlag | kInvalidFlag), kOverflowFlag | kInvalidFlag);
    EXPECT_EQ(Read("98.5"), std::make_pair(98.5L, std::size_t{0}));
    EXPECT_EQ(ReadNumber("1.5E-2").Value, (X(15.0) / X(1000.0)).Value());
}

TEST_F(ReadNumberTest, OtherBytesStopReading)
{
    EXPECT_EQ(Read(std::string("5\0" "5", 3)), std::make_pair(5.0L, std::size_t{2}));
    EXPECT_EQ(Read(std::string("\0", 1)), std::make_pair(0.0L, std::size_t{1}));
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const bool partOfNumbers = c == ' ' || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' ||
                                   (c >= '0' && c <= '9');
        if (!partOfNumbers) {
            EXPECT_EQ(Read(std::string("12") + c + "3"), std::make_pair(12.0L, std::size_t{3})) << byte;
        }
    }
}

TEST_F(ReadNumberTest, ValueIsExtendedNotDouble)
{
    // The caller rounds; the reader keeps all 64 bits.
    EXPECT_EQ(ValueOf("18446744073709551615"), 18446744073709551615.0L);
    EXPECT_NE(static_cast<long double>(static_cast<double>(ValueOf("0.1"))), ValueOf("0.1"));
    const long double beyondDouble = ValueOf("1e4000");
    EXPECT_TRUE(std::isfinite(beyondDouble));
    EXPECT_GT(beyondDouble, static_cast<long double>(DBL_MAX));
    EXPECT_TRUE(std::signbit(ValueOf("-0")));
}

} // namespace
} // namespace rendite
