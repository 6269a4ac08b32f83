// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The integer-code extended arithmetic (soft::) against this machine's x87:
// every operation must give the same bits and raise the same exception flags.
// First on tables of hard cases, then on a seeded random sweep over operand
// classes.

#include "extended/FloatEnvironment.h"
#include "extended/SoftExtended.h"

#include "../oracle/X87Oracle.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace rendite {
namespace {

constexpr unsigned kAllFlags = 0x3F;

std::string Hex(Float80 x)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04X%016" PRIX64, x.signExponent, x.significand);
    return text;
}

std::string FlagText(unsigned flags)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", flags);
    return text;
}

std::string Hex(std::uint64_t bits)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIX64, bits);
    return text;
}

constexpr Float80 F(std::uint16_t signExponent, std::uint64_t significand) { return {significand, signExponent}; }

// Some of every kind of operand, and the values at the ends of each range.
const std::vector<Float80>& EdgeValues()
{
    static const std::vector<Float80> values = [] {
        const std::vector<Float80> positive = {
            F(0x0000, 0),                  // zero
            F(0x0000, 1),                  // smallest denormal
            F(0x0000, 0x4000000000000000), // a denormal, half the smallest normal
            F(0x0000, 0x7FFFFFFFFFFFFFFF), // largest denormal
            F(0x0000, 0x8000000000000000), // pseudo-denormal: reads as the smallest normal
            F(0x0000, 0xC000000000000001), // another pseudo-denormal
            F(0x0001, 0x8000000000000000), // smallest normal
            F(0x0001, 0x8000000000000001),
            F(0x0001, 0xFFFFFFFFFFFFFFFF),
            F(0x0002, 0x8000000000000000),
            F(0x003F, 0x8000000000000000), // 2^-16320: products and quotients land below the normals
            F(0x3BCD, 0x8000000000000000), // smallest denormal double
            F(0x3C00, 0xFFFFFFFFFFFFFFFF), // just below the smallest normal double
            F(0x3C01, 0x8000000000000000), // smallest normal double
            F(0x3FBF, 0x8000000000000000), // 2^-64
            F(0x3FFD, 0xAAAAAAAAAAAAAAAB), // 1/3
            F(0x3FFE, 0x8000000000000000), // 0.5
            F(0x3FFE, 0xFFFFFFFFFFFFFFFF), // 1 - 2^-64
            F(0x3FFF, 0x8000000000000000), // 1
            F(0x3FFF, 0x8000000000000001), // 1 + 2^-63
            F(0x3FFF, 0xC000000000000000), // 1.5
            F(0x3FFF, 0xFFFFFFFFFFFFFFFF), // 2 - 2^-63
            F(0x4000, 0xA000000000000000), // 2.5
            F(0x4000, 0xC000000000000000), // 3
            F(0x4002, 0xA000000000000000), // 10
            F(0x403E, 0x8000000000000000), // 2^63
            F(0x403E, 0xFFFFFFFFFFFFFFFF), // 2^64 - 1
            F(0x43FE, 0xFFFFFFFFFFFFF800), // largest double
            F(0x43FE, 0xFFFFFFFFFFFFFC00), // halfway above it: rounds to infinity as a double
            F(0x43FF, 0x8000000000000000), // 2^1024
            F(0x7FBE, 0x8000000000000000), // 2^16319
            F(0x7FFE, 0x8000000000000000),
            F(0x7FFE, 0xFFFFFFFFFFFFFFFF), // largest
            F(0x7FFF, 0x8000000000000000), // infinity
            F(0x7FFF, 0xC000000000000000), // quiet not-a-numbers
            F(0x7FFF, 0xC000000000000001),
            F(0x7FFF, 0xFFFFFFFFFFFFFFFF),
            F(0x7FFF, 0x8000000000000001), // signalling ones
            F(0x7FFF, 0xA000000000000000),
            F(0x7FFF, 0x0000000000000000), // pseudo-infinity
            F(0x7FFF, 0x4000000000000000), // pseudo-not-a-number
            F(0x3FFF, 0x0000000000000000), // pseudo-zero
            F(0x3FFF, 0x4000000000000000), // unnormal
            F(0x0001, 0x0000000000000001), // unnormal at the bottom
        };
        std::vector<Float80> all = positive;
        for (Float80 x : positive)
            all.push_back(F(x.signExponent | kFloat80SignBit, x.significand));
        return all;
    }();
    return values;
}

class SoftExtendedTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
    void TearDown() override { ResetFloatEnvironment(); }
};

using SoftBinary = Float80 (*)(Float80, Float80, unsigned&) noexcept;
using X87Binary = oracle::X87Result (*)(Float80, Float80) noexcept;

struct BinaryOperation {
    const char* name;
    SoftBinary soft;
    X87Binary x87;
};

const BinaryOperation kBinaryOperations[] = {
    {"add", soft::Add, oracle::Add},
    {"sub", soft::Subtract, oracle::Subtract},
    {"mul", soft::Multiply, oracle::Multiply},
    {"div", soft::Divide, oracle::Divide},
    {"scale", soft::Scale, oracle::Scale},
};

// Counts the differences (bits or any flag) and reports the first few.
struct Mismatches {
    int count = 0;
    void Report(const std::string& what)
    {
        if (++count <= 20)
            ADD_FAILURE() << what;
    }
};

void CheckBinary(const BinaryOperation& op, Float80 a, Float80 b, Mismatches& mismatches)
{
    const oracle::X87Result expected = op.x87(a, b);
    unsigned flags = 0;
    const Float80 actual = op.soft(a, b, flags);
    if (actual != expected.value || flags != expected.flags)
        mismatches.Report(std::string(op.name) + ' ' + Hex(a) + ' ' + Hex(b) + ": x87 " + Hex(expected.value) +
                          " flags " + FlagText(expected.flags) + ", soft " + Hex(actual) + " flags " +
                          FlagText(flags));
}

void CheckUnary(const char* name, Float80 a, Mismatches& mismatches)
{
    const std::string operand = std::string(name) + ' ' + Hex(a);
    if (std::strcmp(name, "roundint") == 0) {
        const oracle::X87Result expected = oracle::RoundToInteger(a);
        unsigned flags = 0;
        const Float80 actual = soft::RoundToInteger(a, flags);
        if (actual != expected.value || flags != expected.flags)
            mismatches.Report(operand + ": x87 " + Hex(expected.value) + " flags " + FlagText(expected.flags) +
                              ", soft " + Hex(actual) + " flags " + FlagText(flags));
    } else {
        const oracle::X87Stored expected = oracle::Store(a);
        unsigned flags = 0;
        const double stored = soft::ToDouble(a, flags);
        std::uint64_t actual;
        std::memcpy(&actual, &stored, 8);
        if (actual != expected.bits || flags != expected.flags)
            mismatches.Report(operand + ": x87 " + Hex(expected.bits) + " flags " + FlagText(expected.flags) +
                              ", soft " + Hex(actual) + " flags " + FlagText(flags));
    }
}

void CheckLoad(std::uint64_t bits, Mismatches& mismatches)
{
    const oracle::X87Result expected = oracle::Load(bits);
    double d;
    std::memcpy(&d, &bits, 8);
    unsigned flags = 0;
    const Float80 actual = soft::FromDouble(d, flags);
    if (actual != expected.value || flags != expected.flags)
        mismatches.Report("load " + Hex(bits) + ": x87 " + Hex(expected.value) + " flags " +
                          FlagText(expected.flags) + ", soft " + Hex(actual) + " flags " + FlagText(flags));
}

void CheckCompare(Float80 a, Float80 b, Mismatches& mismatches)
{
    const oracle::X87Compared ordered = oracle::Compare(a, b, false);
    const oracle::X87Compared quiet = oracle::Compare(a, b, true);
    unsigned lessFlags = 0, lessEqualFlags = 0, equalFlags = 0;
    const bool less = soft::Less(a, b, lessFlags);
    const bool lessEqual = soft::LessEqual(a, b, lessEqualFlags);
    const bool equal = soft::Equal(a, b, equalFlags);
    if (less != ordered.less || lessEqual != ordered.lessEqual || equal != quiet.equal ||
        lessFlags != ordered.flags || lessEqualFlags != ordered.flags || equalFlags != quiet.flags)
        mismatches.Report("compare " + Hex(a) + ' ' + Hex(b) + ": x87 lt " + std::to_string(ordered.less) + " le " +
                          std::to_string(ordered.lessEqual) + " flags " + FlagText(ordered.flags) + " eq " +
                          std::to_string(quiet.equal) + " flags " + FlagText(quiet.flags) + "; soft lt " +
                          std::to_string(less) + " le " + std::to_string(lessEqual) + " flags " +
                          FlagText(lessFlags) + '/' + FlagText(lessEqualFlags) + " eq " +
                          std::to_string(equal) + " flags " + FlagText(equalFlags));
}

// x != x on the x87 (fucomi of x with itself).
void CheckUnordered(Float80 a, Mismatches& mismatches)
{
    const bool expected = !oracle::Compare(a, a, true).equal;
    if (soft::IsUnordered(a) != expected)
        mismatches.Report("unordered " + Hex(a) + ": x87 " + std::to_string(expected));
}

// Every pair of edge values, for each operation.
TEST_F(SoftExtendedTest, EdgeValuePairs)
{
    Mismatches mismatches;
    for (const BinaryOperation& op : kBinaryOperations)
        for (Float80 a : EdgeValues())
            for (Float80 b : EdgeValues())
                CheckBinary(op, a, b, mismatches);
    for (Float80 a : EdgeValues())
        for (Float80 b : EdgeValues())
            CheckCompare(a, b, mismatches);
    for (Float80 a : EdgeValues()) {
        CheckUnary("roundint", a, mismatches);
        CheckUnary("store", a, mismatches);
        CheckUnordered(a, mismatches);
    }
    EXPECT_EQ(mismatches.count, 0);
}

// Roundings that only a pair chosen for it reaches: exact halfway cases (ties
// to even), one unit beside them, and results at the borders of the ranges.
TEST_F(SoftExtendedTest, HardRoundings)
{
    struct Case {
        const char* op;
        Float80 a, b;
    };
    const Case cases[] = {
        // 1 + 2^-64 is a tie that stays at 1; 1 + 3·2^-64 one that goes up
        {"add", F(0x3FFF, 0x8000000000000000), F(0x3FBF, 0x8000000000000000)},
        {"add", F(0x3FFF, 0x8000000000000001), F(0x3FBF, 0x8000000000000000)},
        {"add", F(0x3FFF, 0x8000000000000000), F(0x3FBF, 0x8000000000000001)},
        {"add", F(0x3FFF, 0x8000000000000000), F(0x3FBE, 0xFFFFFFFFFFFFFFFF)},
        // a carry out of the top: (2 - 2^-63) + 2^-63 and + 2^-64
        {"add", F(0x3FFF, 0xFFFFFFFFFFFFFFFF), F(0x3FC0, 0x8000000000000000)},
        {"add", F(0x3FFF, 0xFFFFFFFFFFFFFFFF), F(0x3FBF, 0x8000000000000000)},
        // cancellation: 1 - (1 - 2^-64), 1 - 2^-65 rounds back to 1, 2^-200 below 1
        {"sub", F(0x3FFF, 0x8000000000000000), F(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        {"sub", F(0x3FFF, 0x8000000000000000), F(0x3FBE, 0x8000000000000000)},
        {"sub", F(0x3FFF, 0x8000000000000000), F(0x3F37, 0x8000000000000000)},
        {"sub", F(0x3FFF, 0x8000000000000000), F(0x3FBE, 0x8000000000000001)},
        {"sub", F(0x3FFF, 0xC000000000000000), F(0x3FFF, 0xC000000000000000)},
        {"sub", F(0xBFFF, 0xC000000000000000), F(0xBFFF, 0xC000000000000000)},
        // the smallest normal minus the smallest denormal: exact, a denormal
        {"sub", F(0x0001, 0x8000000000000000), F(0x0000, 0x0000000000000001)},
        // overflow by rounding: largest + half a unit
        {"add", F(0x7FFE, 0xFFFFFFFFFFFFFFFF), F(0x7FBE, 0x8000000000000000)},
        {"add", F(0x7FFE, 0xFFFFFFFFFFFFFFFF), F(0x7FBD, 0xFFFFFFFFFFFFFFFF)},
        // products: (1 + 2^-31)^2 exact, (1.5 + 2^-63)^2 and (1 + 2^-63)^2 inexact; ties
        {"mul", F(0x3FFF, 0x8000000100000000), F(0x3FFF, 0x8000000100000000)},
        {"mul", F(0x3FFF, 0xC000000000000001), F(0x3FFF, 0xC000000000000001)},
        {"mul", F(0x3FFF, 0x8000000000000001), F(0x3FFF, 0x8000000000000001)},
        {"mul", F(0x3FFF, 0xFFFFFFFFFFFFFFFF), F(0x3FFF, 0xFFFFFFFFFFFFFFFF)},
        {"mul", F(0x3FFF, 0x8000000000000003), F(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        // into the denormals: tiny after rounding only, a tie to even, all the way down
        {"mul", F(0x3FFF, 0x8000000000000001), F(0x0000, 0x7FFFFFFFFFFFFFFF)},
        {"mul", F(0x0001, 0x8000000000000000), F(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        {"mul", F(0x0001, 0x8000000000000003), F(0x3FFE, 0x8000000000000000)},
        {"mul", F(0x0001, 0x8000000000000001), F(0x3FBF, 0x8000000000000000)},
        {"mul", F(0x0001, 0x8000000000000000), F(0x3FBE, 0x8000000000000000)},
        {"mul", F(0x0001, 0x8000000000000001), F(0x3FBE, 0x8000000000000000)},
        {"mul", F(0x0001, 0x8000000000000000), F(0x3FBD, 0xFFFFFFFFFFFFFFFF)},
        {"mul", F(0x2000, 0x8000000000000000), F(0x2000, 0x8000000000000000)},
        // overflow just at the border and just below it
        {"mul", F(0x7FFE, 0xFFFFFFFFFFFFFFFF), F(0x3FFF, 0x8000000000000001)},
        {"mul", F(0x7FFE, 0xFFFFFFFFFFFFFFFF), F(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        {"mul", F(0x5FFF, 0x8000000000000000), F(0x5FFF, 0x8000000000000000)},
        // quotients: 1/3, 2/3, 1/(1 - 2^-64), (2 - 2^-63)/(1 + 2^-63)
        {"div", F(0x3FFF, 0x8000000000000000), F(0x4000, 0xC000000000000000)},
        {"div", F(0x4000, 0x8000000000000000), F(0x4000, 0xC000000000000000)},
        {"div", F(0x3FFF, 0x8000000000000000), F(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        {"div", F(0x3FFF, 0xFFFFFFFFFFFFFFFF), F(0x3FFF, 0x8000000000000001)},
        {"div", F(0x3FFF, 0x8000000000000000), F(0x3FFF, 0xFFFFFFFFFFFFFFFF)},
        {"div", F(0x0001, 0x8000000000000000), F(0x4000, 0xC000000000000000)},
        {"div", F(0x0001, 0x8000000000000000), F(0x3FFF, 0x8000000000000001)},
        {"div", F(0x7FFE, 0xFFFFFFFFFFFFFFFF), F(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        {"div", F(0x3FFF, 0x8000000000000000), F(0x0000, 0x0000000000000001)},
        {"div", F(0x3FFF, 0x8000000000000000), F(0x0000, 0x4000000000000000)},
        // scaling into the denormals with a tie, and k's fraction dropped
        {"scale", F(0x3FFF, 0xC000000000000000), F(0xC00D, 0x807C000000000000)},
        {"scale", F(0x3FFF, 0xA000000000000000), F(0xC00D, 0x807B000000000000)},
        {"scale", F(0x0001, 0x8000000000000003), F(0xBFFF, 0x8000000000000000)},
        {"scale", F(0x3FFF, 0x8000000000000000), F(0x400C, 0xFFFE000000000000)},
        {"scale", F(0x3FFF, 0x8000000000000000), F(0x400C, 0xFFFC000000000000)},
        {"scale", F(0x3FFF, 0x8000000000000000), F(0xC00C, 0xFFFB000000000000)},
        {"scale", F(0x3FFF, 0x8000000000000000), F(0x401E, 0x8000000000000000)},
        {"scale", F(0x3FFF, 0x8000000000000000), F(0xC01E, 0x8000000000000000)},
    };
    Mismatches mismatches;
    for (const Case& c : cases)
        for (const BinaryOperation& op : kBinaryOperations)
            if (std::strcmp(op.name, c.op) == 0)
                CheckBinary(op, c.a, c.b, mismatches);
    EXPECT_EQ(mismatches.count, 0);
}

// fst m64's roundings: halfway between doubles, the double's denormal border
// and its overflow border; fld m64 of every class of double.
TEST_F(SoftExtendedTest, DoubleConversions)
{
    const Float80 stores[] = {
        F(0x3FFF, 0x8000000000000400), // 1 + 2^-53: a tie, stays at 1
        F(0x3FFF, 0x8000000000000C00), // 1 + 3·2^-53: a tie, goes up
        F(0x3FFF, 0x8000000000000401), F(0x3FFF, 0x80000000000003FF),
        F(0x3C00, 0xFFFFFFFFFFFFFFFF), // rounds up to the smallest normal: not tiny after rounding
        F(0x3C00, 0xFFFFFFFFFFFFF800), // tiny, rounds up to the smallest normal
        F(0x3C00, 0xFFFFFFFFFFFFFC00), F(0x3BCC, 0x8000000000000000), // half the smallest denormal: to 0
        F(0x3BCC, 0x8000000000000001), F(0x3BCD, 0xC000000000000000), F(0x3BF0, 0x8000000000000000),
        F(0x43FE, 0xFFFFFFFFFFFFFBFF), // just below the overflow border
        F(0x43FE, 0xFFFFFFFFFFFFFC00), // on it: overflows
        F(0x7FFF, 0xC000000000000800), // a not-a-number keeps the top 52 bits
        F(0xFFFF, 0x8000000000000800), // a signalling one is made quiet
    };
    Mismatches mismatches;
    for (Float80 x : stores) {
        CheckUnary("store", x, mismatches);
        CheckUnary("store", F(x.signExponent ^ kFloat80SignBit, x.significand), mismatches);
    }
    const std::uint64_t loads[] = {
        0x0000000000000000, 0x8000000000000000, 0x0000000000000001, 0x000FFFFFFFFFFFFF, 0x0010000000000000,
        0x3FF0000000000000, 0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000,
        0xFFF8000000000001, 0x7FF0000000000001, 0xFFF7FFFFFFFFFFFF, 0x8000000000000001,
    };
    for (std::uint64_t bits : loads)
        CheckLoad(bits, mismatches);
    EXPECT_EQ(mismatches.count, 0);
}

TEST_F(SoftExtendedTest, SmallIntegersAndConstants)
{
    for (int i : {0, 1, -1, 2, 3, 10, -100, 65535, 2147483647, -2147483647 - 1}) {
        const Float80 expected = oracle::FromLongDouble(static_cast<long double>(i));
        EXPECT_EQ(Hex(soft::FromInt(i)), Hex(expected)) << i;
    }
    EXPECT_EQ(Hex(soft::Log2E()), Hex(oracle::Log2E()));
}

// Operands drawn from classes where the arithmetic has its cases: ordinary
// values, results near the borders, denormals, and every kind of special.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // A significand with the integer bit set: random, or with long runs of
    // ones or zeros at the bottom (the halfway and near-halfway patterns).
    std::uint64_t Significand()
    {
        std::uint64_t s = Bits();
        switch (Below(5)) {
        case 0:
            s &= ~std::uint64_t{0} << Below(64); // trailing zeros
            break;
        case 1:
            s |= (std::uint64_t{1} << Below(64)) - 1; // trailing ones
            break;
        case 2:
            s = Below(2) ? ~std::uint64_t{0} << Below(64) : std::uint64_t{1} << Below(64);
            break;
        default:
            break;
        }
        return s | kFloat80IntegerBit;
    }

    std::uint16_t Sign() { return Below(2) ? kFloat80SignBit : 0; }

    Float80 Special()
    {
        switch (Below(8)) {
        case 0: return F(Sign(), 0);
        case 1: return F(Sign() | 0x7FFF, kFloat80IntegerBit);
        case 2: return F(Sign() | 0x7FFF, Significand() | (std::uint64_t{1} << 62));                    // quiet
        case 3: return F(Sign() | 0x7FFF, (Significand() & ~(std::uint64_t{1} << 62)) | Below(2));      // signalling
        case 4: return F(Sign(), Bits() >> Below(64));                                                  // denormal, pseudo-denormal
        case 5: return F(Sign() | (1 + Below(0x7FFF)), Bits() >> 1 >> Below(64));                      // unnormal, pseudo-inf/NaN
        case 6: return F(Sign() | Below(2), Below(2) ? kFloat80IntegerBit : 1);
        default: return F(Sign() | (0x7FFE - Below(2)), ~std::uint64_t{0} - Below(4));
        }
    }

    // A finite value with its biased exponent in [low, high].
    Float80 Finite(int low, int high)
    {
        const int exponent = low + Below(high - low + 1);
        if (exponent <= 0)
            return F(Sign(), Significand() >> Below(64) >> 1);
        if (exponent >= 0x7FFF)
            return F(Sign() | 0x7FFE, Significand());
        return F(Sign() | exponent, Significand());
    }

    enum class Result { Sum, Product, Quotient };

    // An operand pair for a binary operation: b's exponent so chosen that
    // the significands overlap or just miss, or the magnitudes nearly cancel
    // (sums), or that the result lands near either end of the range, into
    // the denormals or beyond (products, quotients).
    std::pair<Float80, Float80> Pair(Result result)
    {
        const int kind = Below(18);
        if (kind == 17) { // close magnitudes: a difference cancelling to a few bits
            const int ea = 2 + Below(0x7FFD);
            const std::uint64_t low = Bits() >> Below(64);
            if (Below(2)) { // equal exponents, significands close
                const std::uint64_t sa = Significand();
                return {F(Sign() | ea, sa), F(Sign() | ea, (sa ^ low) | kFloat80IntegerBit)};
            }
            // exponents one apart: a just above a power of two, b just below it
            return {F(Sign() | ea, kFloat80IntegerBit | low >> 1),
                    F(Sign() | (ea - 1), ~std::uint64_t{0} - (Bits() >> Below(64)))};
        }
        if (kind == 16) // any two 80-bit patterns
            return {F(static_cast<std::uint16_t>(Bits()), Bits()), F(static_cast<std::uint16_t>(Bits()), Bits())};
        if (kind == 0)
            return {Special(), Finite(0, 0x7FFE)};
        if (kind == 1)
            return {Finite(0, 0x7FFE), Special()};
        if (kind == 2)
            return {Special(), Special()};
        const Float80 a = kind < 6 ? Finite(0x3FFF - 80, 0x3FFF + 80) : Finite(0, 0x7FFE);
        const int ea = a.signExponent & 0x7FFF;
        const int target = Below(2) ? 0 : 0x7FFE; // the biased exponent of the result, roughly
        int eb;
        if (result == Result::Sum || Below(4) == 0)
            eb = ea + (Below(4) ? Below(140) - 70 : Below(300) - 150);
        else if (result == Result::Product)
            eb = target - ea + 0x3FFF + Below(140) - 70;
        else
            eb = ea - target + 0x3FFF + Below(140) - 70;
        eb = eb < 0 ? 0 : eb > 0x7FFE ? 0x7FFE : eb;
        return {a, Finite(eb, eb)};
    }

private:
    std::mt19937_64 random_;
};

// The number of pairs a class of the sweep, and its seed: fixed, unless
// RENDITE_SWEEP_PAIRS and RENDITE_SWEEP_SEED ask for a longer run by hand.
long SweepSetting(const char* name, long fixed)
{
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtol(text, nullptr, 10) : fixed;
}

TEST_F(SoftExtendedTest, RandomSweep)
{
    OperandSource source(static_cast<std::uint64_t>(SweepSetting("RENDITE_SWEEP_SEED", 20261217)));
    Mismatches mismatches;
    const long kPairs = SweepSetting("RENDITE_SWEEP_PAIRS", 400000);
    for (const BinaryOperation& op : kBinaryOperations) {
        const auto result = op.soft == soft::Multiply ? OperandSource::Result::Product
                          : op.soft == soft::Divide   ? OperandSource::Result::Quotient
                                                      : OperandSource::Result::Sum;
        for (long i = 0; i < kPairs; ++i) {
            auto [a, b] = source.Pair(result);
            if (op.soft == soft::Scale) // k mostly an integer of a useful size
                b = source.Below(4) ? soft::FromInt(source.Below(70000) - 35000) : b;
            CheckBinary(op, a, b, mismatches);
        }
    }
    for (long i = 0; i < kPairs; ++i) {
        auto [a, b] = source.Pair(OperandSource::Result::Sum);
        if (source.Below(8) == 0)
            b = a;
        CheckCompare(a, b, mismatches);
    }
    for (long i = 0; i < kPairs; ++i) {
        const int kind = source.Below(8);
        const Float80 x = kind == 0 ? source.Special()
                        : kind < 4  ? source.Finite(0x3FFF - 3, 0x3FFF + 66)
                        : kind < 6  ? source.Finite(0x3FFF - 1100, 0x3FFF + 1100)
                                    : source.Finite(0, 0x7FFE);
        CheckUnary("roundint", x, mismatches);
        CheckUnary("store", x, mismatches);
        CheckUnordered(x, mismatches);
        CheckLoad(source.Bits() >> (source.Below(2) ? 0 : source.Below(64)), mismatches);
    }
    EXPECT_EQ(mismatches.count, 0);
}

} // namespace
} // namespace rendite
