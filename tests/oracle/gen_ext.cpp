// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Writes the ext-mode case files (tests/cases/ext-*.cases) with the expected
// results computed by this machine's x87, one instruction each
// (X87Oracle.h), under the program's control word with every exception
// masked: the fault a case expects is read off the status word, as the
// checked arithmetic reads it. x86-64 only.
//
// Usage: rendite-gen-ext DIRECTORY   (writes DIRECTORY/ext-*.cases)

#include "X87Oracle.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using rendite::Float80;
namespace oracle = rendite::oracle;

constexpr unsigned kInvalid = 0x01, kZeroDivide = 0x04, kOverflow = 0x08;

constexpr Float80 F(std::uint16_t signExponent, std::uint64_t significand) { return {significand, signExponent}; }

// Values used throughout.
constexpr Float80 kZero = F(0x0000, 0), kNegativeZero = F(0x8000, 0);
constexpr Float80 kOne = F(0x3FFF, 0x8000000000000000), kMinusOne = F(0xBFFF, 0x8000000000000000);
constexpr Float80 kHalf = F(0x3FFE, 0x8000000000000000), kOneAndHalf = F(0x3FFF, 0xC000000000000000);
constexpr Float80 kTwo = F(0x4000, 0x8000000000000000), kThree = F(0x4000, 0xC000000000000000);
constexpr Float80 kTen = F(0x4002, 0xA000000000000000);
constexpr Float80 kOnePlusUlp = F(0x3FFF, 0x8000000000000001);      // 1 + 2^-63
constexpr Float80 kOneMinusUlp = F(0x3FFE, 0xFFFFFFFFFFFFFFFF);     // 1 - 2^-64
constexpr Float80 kTwoMinusUlp = F(0x3FFF, 0xFFFFFFFFFFFFFFFF);     // 2 - 2^-63
constexpr Float80 kMax = F(0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr Float80 kMinNormal = F(0x0001, 0x8000000000000000);
constexpr Float80 kMinDenormal = F(0x0000, 0x0000000000000001);
constexpr Float80 kMaxDenormal = F(0x0000, 0x7FFFFFFFFFFFFFFF);
constexpr Float80 kPseudoDenormal = F(0x0000, 0x8000000000000000);
constexpr Float80 kInfinity = F(0x7FFF, 0x8000000000000000), kMinusInfinity = F(0xFFFF, 0x8000000000000000);
constexpr Float80 kQuietNaN = F(0x7FFF, 0xC000000000000001), kSignallingNaN = F(0xFFFF, 0x8000000000000001);
constexpr Float80 kUnnormal = F(0x3FFF, 0x4000000000000000), kPseudoInfinity = F(0x7FFF, 0x0000000000000000);

std::string Hex(Float80 x)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04X%016" PRIX64, x.signExponent, x.significand);
    return text;
}

std::string Hex(std::uint64_t bits)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIX64, bits);
    return text;
}

// The fault the checked arithmetic raises for these flags, or "".
std::string Fault(unsigned flags)
{
    if (flags & kInvalid)
        return "EInvalidOp: Ungültige Gleitkommaoperation";
    if (flags & kZeroDivide)
        return "EZeroDivide: Gleitkommadivision durch Null";
    if (flags & kOverflow)
        return "EOverflow: Gleitkommaüberlauf";
    return "";
}

bool IsNaN(Float80 x) { return (x.signExponent & 0x7FFF) == 0x7FFF && (x.significand << 1) != 0; }

// A value result: the fault, or — a not-a-number from a quiet operand raises
// nothing, but the checked arithmetic takes any not-a-number result as an
// invalid operation — the bits.
std::string ValueResult(oracle::X87Result r)
{
    const std::string fault = Fault(r.flags);
    if (!fault.empty())
        return fault;
    return IsNaN(r.value) ? Fault(kInvalid) : Hex(r.value);
}

struct Case {
    std::string comment; // "" for none
    std::string op;
    Float80 a, b;
    std::uint64_t bits = 0; // the double of `load`
};

std::string Result(const Case& c)
{
    if (c.op == "add")
        return ValueResult(oracle::Add(c.a, c.b));
    if (c.op == "sub")
        return ValueResult(oracle::Subtract(c.a, c.b));
    if (c.op == "mul")
        return ValueResult(oracle::Multiply(c.a, c.b));
    if (c.op == "div")
        return ValueResult(oracle::Divide(c.a, c.b));
    if (c.op == "scale")
        return ValueResult(oracle::Scale(c.a, c.b));
    if (c.op == "roundint")
        return ValueResult(oracle::RoundToInteger(c.a));
    if (c.op == "load")
        return ValueResult(oracle::Load(c.bits));
    if (c.op == "store") {
        const oracle::X87Stored s = oracle::Store(c.a);
        const bool nan = (s.bits & 0x7FF0000000000000) == 0x7FF0000000000000 && (s.bits << 12) != 0;
        const std::string fault = Fault(s.flags | (nan ? kInvalid : 0));
        return fault.empty() ? Hex(s.bits) : fault;
    }
    // lt, le: the ordered compare; an unordered pair is an invalid operation
    const oracle::X87Compared r = oracle::Compare(c.a, c.b, false);
    if (r.flags & kInvalid)
        return Fault(kInvalid);
    return (c.op == "lt" ? r.less : r.lessEqual) ? "1" : "0";
}

std::string Input(const Case& c)
{
    if (c.op == "load")
        return c.op + '\t' + Hex(c.bits);
    if (c.op == "store" || c.op == "roundint")
        return c.op + '\t' + Hex(c.a);
    return c.op + '\t' + Hex(c.a) + '\t' + Hex(c.b);
}

bool WriteFile(const std::string& directory, const char* name, const char* header, const std::vector<Case>& cases)
{
    const std::string path = directory + '/' + name;
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    std::fprintf(file, "# Generated by tests/oracle/gen_ext.cpp (rendite-gen-ext): the expected results\n"
                       "# are the x87's, under the program's control word. Do not edit.\n%s", header);
    for (const Case& c : cases) {
        if (!c.comment.empty())
            std::fprintf(file, "# %s\n", c.comment.c_str());
        std::fprintf(file, "< %s\n> %s\n", Input(c).c_str(), Result(c).c_str());
    }
    return std::fclose(file) == 0;
}

Float80 Negative(Float80 x) { return F(x.signExponent ^ 0x8000, x.significand); }

std::vector<Case> AddCases()
{
    const Float80 ulp64 = F(0x3FBF, 0x8000000000000000); // 2^-64, half a unit of 1
    return {
        {"1 + 1", "add", kOne, kOne},
        {"1 + 2^-64: a tie, stays at the even 1", "add", kOne, ulp64},
        {"(1 + 2^-63) + 2^-64: a tie, up to the even 1 + 2^-62", "add", kOnePlusUlp, ulp64},
        {"1 + (2^-64 + 2^-127): just above the tie, up", "add", kOne, F(0x3FBF, 0x8000000000000001)},
        {"1 + (2^-64 - 2^-128): just below the tie, 1", "add", kOne, F(0x3FBE, 0xFFFFFFFFFFFFFFFF)},
        {"(2 - 2^-63) + 2^-63: the carry out of the top, 2", "add", kTwoMinusUlp, F(0x3FC0, 0x8000000000000000)},
        {"(2 - 2^-63) + 2^-64: a tie that carries, 2", "add", kTwoMinusUlp, ulp64},
        {"1 + 2^-1000: far below, 1", "add", kOne, F(0x3BE7, 0x8000000000000000)},
        {"1 - (1 - 2^-64): cancellation, exact 2^-64", "sub", kOne, kOneMinusUlp},
        {"1 - 2^-65: a tie below 1, up to the even 1", "sub", kOne, F(0x3FBE, 0x8000000000000000)},
        {"1 - (2^-65 + 2^-128): just beyond the tie, 1 - 2^-64", "sub", kOne, F(0x3FBE, 0x8000000000000001)},
        {"1 - 2^-200: 1", "sub", kOne, F(0x3F37, 0x8000000000000000)},
        {"1 + (2^-1 + 2^-64): exponents one apart, a tie, stays at the even 1.5", "add", kOne,
         F(0x3FFE, 0x8000000000000001)},
        {"(1 + 2^-63) + (2^-1 + 2^-64): exponents one apart, a tie, up to the even", "add", kOnePlusUlp,
         F(0x3FFE, 0x8000000000000001)},
        {"1.5 - (2^-2 + 2^-64): exponents two apart, a tie below, to the even 1.25", "sub", kOneAndHalf,
         F(0x3FFD, 0x8000000000000002)},
        {"(1.5 + 2^-63) - (2^-2 + 2^-64): exponents two apart, a tie, to the even", "sub",
         F(0x3FFF, 0xC000000000000001), F(0x3FFD, 0x8000000000000002)},
        {"1 + 1.5 x 2^-63: exponents 63 apart, a tie, up to the even", "add", kOne, F(0x3FC0, 0xC000000000000000)},
        {"1 - 1.5 x 2^-63: exponents 63 apart, below 1", "sub", kOne, F(0x3FC0, 0xC000000000000000)},
        {"1 + 1.5 x 2^-64: exponents 64 apart, above the tie, up", "add", kOne, F(0x3FBF, 0xC000000000000000)},
        {"(1 + 2^-63) - (1 + 2^-62): equal exponents, the second larger: -2^-63", "sub", kOnePlusUlp,
         F(0x3FFF, 0x8000000000000002)},
        {"1.5 - (1.5 - 2^-40): cancellation within the top word, exact 2^-40", "sub", kOneAndHalf,
         F(0x3FFF, 0xBFFFFFFFFF800000)},
        {"2^-16320 + 2^-16320 (biased exponent 63): 2^-16319", "add", F(0x003F, 0x8000000000000000),
         F(0x003F, 0x8000000000000000)},
        {"2^-16319 + 1.5 x 2^-16319 (biased exponent 64)", "add", F(0x0040, 0x8000000000000000),
         F(0x0040, 0xC000000000000000)},
        {"2^16382 + 2^16382 (biased exponent 0x7FFD): 2^16383", "add", F(0x7FFD, 0x8000000000000000),
         F(0x7FFD, 0x8000000000000000)},
        {"1.5 - 1.5: +0", "sub", kOneAndHalf, kOneAndHalf},
        {"-1.5 - -1.5: +0 as well", "sub", Negative(kOneAndHalf), Negative(kOneAndHalf)},
        {"-1.5 + 1.5: +0", "add", Negative(kOneAndHalf), kOneAndHalf},
        {"-0 + -0: -0", "add", kNegativeZero, kNegativeZero},
        {"0 + -0: +0", "add", kZero, kNegativeZero},
        {"-0 - 0: -0", "sub", kNegativeZero, kZero},
        {"-3 + 1", "add", Negative(kThree), kOne},
        {"1 - 3", "sub", kOne, kThree},
        {"the smallest normal minus the smallest denormal: exact, the largest denormal", "sub", kMinNormal,
         kMinDenormal},
        {"the largest denormal plus the smallest: the smallest normal", "add", kMaxDenormal, kMinDenormal},
        {"a pseudo-denormal plus 0: the smallest normal", "add", kPseudoDenormal, kZero},
        {"the largest plus itself: overflow", "add", kMax, kMax},
        {"the largest plus half a unit: a tie, overflow", "add", kMax, F(0x7FBE, 0x8000000000000000)},
        {"the largest plus just under half a unit: the largest", "add", kMax, F(0x7FBD, 0xFFFFFFFFFFFFFFFF)},
        {"-largest - largest: overflow", "sub", Negative(kMax), kMax},
        {"infinity + 1", "add", kInfinity, kOne},
        {"infinity - infinity: invalid", "sub", kInfinity, kInfinity},
        {"infinity + -infinity: invalid", "add", kInfinity, kMinusInfinity},
        {"-infinity - infinity", "sub", kMinusInfinity, kInfinity},
        {"a quiet not-a-number operand", "add", kQuietNaN, kOne},
        {"a signalling not-a-number operand", "sub", kOne, kSignallingNaN},
        {"an unnormal operand", "add", kUnnormal, kOne},
        {"a pseudo-infinity operand", "add", kOne, kPseudoInfinity},
    };
}

std::vector<Case> MultiplyCases()
{
    return {
        {"3 × 0.5", "mul", kThree, kHalf},
        {"(1 + 2^-31)^2 = 1 + 2^-30 + 2^-62: exact", "mul", F(0x3FFF, 0x8000000100000000), F(0x3FFF, 0x8000000100000000)},
        {"(1 + 2^-63)^2 = 1 + 2^-62 + 2^-126: inexact, 1 + 2^-62", "mul", kOnePlusUlp, kOnePlusUlp},
        {"(1 + 2^-63) × 1.5: a tie, to even", "mul", kOnePlusUlp, kOneAndHalf},
        {"(1 + 3·2^-63) × 1.5: a tie, to even", "mul", F(0x3FFF, 0x8000000000000003), kOneAndHalf},
        {"(2 - 2^-63)^2", "mul", kTwoMinusUlp, kTwoMinusUlp},
        {"-10 × 3", "mul", Negative(kTen), kThree},
        {"-0 × 5: -0", "mul", kNegativeZero, F(0x4001, 0xA000000000000000)},
        {"the largest × (1 + 2^-63): overflow", "mul", kMax, kOnePlusUlp},
        {"the largest × (1 - 2^-64): no overflow", "mul", kMax, kOneMinusUlp},
        {"2^8192 × 2^8192: overflow", "mul", F(0x5FFF, 0x8000000000000000), F(0x5FFF, 0x8000000000000000)},
        {"2^8191 × 2^8192: the largest power of two", "mul", F(0x5FFE, 0x8000000000000000),
         F(0x5FFF, 0x8000000000000000)},
        {"the smallest normal × 0.5: an exact denormal", "mul", kMinNormal, kHalf},
        {"(smallest normal + 3 units) × 0.5: a denormal tie, to even", "mul", F(0x0001, 0x8000000000000003), kHalf},
        {"the smallest normal × 2^-63: the smallest denormal", "mul", kMinNormal, F(0x3FC0, 0x8000000000000000)},
        {"the smallest normal × 2^-64: half the smallest denormal, a tie, 0", "mul", kMinNormal, F(0x3FBF, 0x8000000000000000)},
        {"(smallest normal + 1 unit) × 2^-64: just above half, the smallest denormal", "mul",
         F(0x0001, 0x8000000000000001), F(0x3FBF, 0x8000000000000000)},
        {"2^-8192 × 2^-8192 = 2^-16384: an exact denormal", "mul", F(0x1FFF, 0x8000000000000000), F(0x1FFF, 0x8000000000000000)},
        {"2^-8300 × 2^-8300: far below the denormals, 0", "mul", F(0x1F93, 0x8000000000000000), F(0x1F93, 0x8000000000000000)},
        {"(1 + 2^-63) × the largest denormal: rounds up to the smallest normal", "mul", kOnePlusUlp, kMaxDenormal},
        {"the smallest normal × (1 - 2^-64): a denormal tie, up to the smallest normal", "mul", kMinNormal,
         kOneMinusUlp},
        {"the smallest denormal squared: 0", "mul", kMinDenormal, kMinDenormal},
        {"0 × infinity: invalid", "mul", kZero, kInfinity},
        {"infinity × -2", "mul", kInfinity, Negative(kTwo)},
        {"a denormal × infinity: infinity", "mul", kMinDenormal, kMinusInfinity},
        {"a quiet not-a-number × 0", "mul", kQuietNaN, kZero},
        {"a signalling not-a-number × 1", "mul", kSignallingNaN, kOne},
        {"an unnormal × 0", "mul", kUnnormal, kZero},
    };
}

std::vector<Case> DivideCases()
{
    return {
        {"1 / 3", "div", kOne, kThree},
        {"2 / 3", "div", kTwo, kThree},
        {"1 / 10", "div", kOne, kTen},
        {"10 / 3", "div", kTen, kThree},
        {"-1 / 3", "div", kMinusOne, kThree},
        {"1 / (1 - 2^-64)", "div", kOne, kOneMinusUlp},
        {"1 / (2 - 2^-63)", "div", kOne, kTwoMinusUlp},
        {"(2 - 2^-63) / (1 + 2^-63)", "div", kTwoMinusUlp, kOnePlusUlp},
        {"3 / 1.5: exact", "div", kThree, kOneAndHalf},
        {"1 / 0: division by zero", "div", kOne, kZero},
        {"-1 / 0: division by zero", "div", kMinusOne, kZero},
        {"1 / -0: division by zero", "div", kOne, kNegativeZero},
        {"a denormal / 0: division by zero", "div", kMinDenormal, kZero},
        {"0 / 0: invalid", "div", kZero, kZero},
        {"infinity / infinity: invalid", "div", kInfinity, kMinusInfinity},
        {"infinity / 0: infinity, no fault", "div", kInfinity, kZero},
        {"infinity / -3", "div", kInfinity, Negative(kThree)},
        {"3 / infinity: 0", "div", kThree, kInfinity},
        {"0 / a denormal: 0", "div", kZero, kMinDenormal},
        {"1 / the smallest denormal: overflow", "div", kOne, kMinDenormal},
        {"the largest / 0.5: overflow", "div", kMax, kHalf},
        {"the largest / (1 - 2^-64): overflow", "div", kMax, kOneMinusUlp},
        {"the smallest normal / 3: a denormal", "div", kMinNormal, kThree},
        {"the smallest normal / (1 + 2^-63): just below it, the largest denormal", "div", kMinNormal, kOnePlusUlp},
        {"the smallest normal / 2^64: half the smallest denormal, a tie, 0", "div", kMinNormal,
         F(0x403F, 0x8000000000000000)},
        {"a quiet not-a-number / 1", "div", kQuietNaN, kOne},
        {"1 / a signalling not-a-number", "div", kOne, kSignallingNaN},
        {"1 / an unnormal", "div", kOne, kUnnormal},
    };
}

std::vector<Case> CompareCases()
{
    std::vector<Case> cases;
    struct Pair {
        const char* comment;
        Float80 a, b;
    };
    const Pair pairs[] = {
        {"1 and 3", kOne, kThree},
        {"3 and 1", kThree, kOne},
        {"1 and 1", kOne, kOne},
        {"1 and 1 + 2^-63", kOne, kOnePlusUlp},
        {"-2 and -1", Negative(kTwo), kMinusOne},
        {"-1 and -2", kMinusOne, Negative(kTwo)},
        {"-0 and 0: equal", kNegativeZero, kZero},
        {"0 and the smallest denormal", kZero, kMinDenormal},
        {"minus the smallest denormal and -0", Negative(kMinDenormal), kNegativeZero},
        {"a pseudo-denormal and the smallest normal: equal", kPseudoDenormal, kMinNormal},
        {"the largest and infinity", kMax, kInfinity},
        {"-infinity and the most negative", kMinusInfinity, Negative(kMax)},
        {"infinity and infinity", kInfinity, kInfinity},
        {"a quiet not-a-number and 1: unordered, invalid", kQuietNaN, kOne},
        {"1 and a signalling not-a-number", kOne, kSignallingNaN},
        {"an unnormal and 1: invalid", kUnnormal, kOne},
        {"1 and a pseudo-infinity: invalid", kOne, kPseudoInfinity},
    };
    for (const Pair& p : pairs) {
        cases.push_back({p.comment, "lt", p.a, p.b});
        cases.push_back({"", "le", p.a, p.b});
    }
    return cases;
}

std::vector<Case> ConvertCases()
{
    std::vector<Case> cases;
    struct Load {
        const char* comment;
        std::uint64_t bits;
    };
    const Load loads[] = {
        {"load: 0", 0x0000000000000000},
        {"load: -0", 0x8000000000000000},
        {"load: 1", 0x3FF0000000000000},
        {"load: 0.1", 0x3FB999999999999A},
        {"load: the smallest denormal double, a normal extended value", 0x0000000000000001},
        {"load: the largest denormal double", 0x000FFFFFFFFFFFFF},
        {"load: minus the smallest normal double", 0x8010000000000000},
        {"load: the largest double", 0x7FEFFFFFFFFFFFFF},
        {"load: infinity", 0x7FF0000000000000},
        {"load: -infinity", 0xFFF0000000000000},
        {"load: a quiet not-a-number: invalid, as any not-a-number result", 0x7FF8000000000000},
        {"load: a signalling not-a-number: invalid", 0xFFF0000000000001},
    };
    for (const Load& l : loads)
        cases.push_back({l.comment, "load", {}, {}, l.bits});
    struct Store {
        const char* comment;
        Float80 a;
    };
    const Store stores[] = {
        {"store: 1", kOne},
        {"store: 1 + 2^-53, a tie, stays at 1", F(0x3FFF, 0x8000000000000400)},
        {"store: 1 + 3·2^-53, a tie, up", F(0x3FFF, 0x8000000000000C00)},
        {"store: 1 + 2^-53 + 2^-63, just above the tie, up", F(0x3FFF, 0x8000000000000401)},
        {"store: 1 + 2^-53 - 2^-63, just below the tie, 1", F(0x3FFF, 0x80000000000003FF)},
        {"store: -1/3", F(0xBFFD, 0xAAAAAAAAAAAAAAAB)},
        {"store: the largest double", F(0x43FE, 0xFFFFFFFFFFFFF800)},
        {"store: just below halfway above the largest double: the largest double", F(0x43FE, 0xFFFFFFFFFFFFFBFF)},
        {"store: halfway above the largest double: overflow", F(0x43FE, 0xFFFFFFFFFFFFFC00)},
        {"store: 2^1024: overflow", F(0x43FF, 0x8000000000000000)},
        {"store: minus the largest extended value: overflow", Negative(kMax)},
        {"store: just below the smallest normal double, rounds up to it", F(0x3C00, 0xFFFFFFFFFFFFFFFF)},
        {"store: 2^-1022 (1 - 2^-53), rounds up to the smallest normal double", F(0x3C00, 0xFFFFFFFFFFFFF800)},
        {"store: a denormal double, exact", F(0x3BF0, 0x8000000000000000)},
        {"store: 1.5 × the smallest denormal double, a tie, up to 2 units", F(0x3BCD, 0xC000000000000000)},
        {"store: half the smallest denormal double, a tie, 0", F(0x3BCC, 0x8000000000000000)},
        {"store: just above half the smallest denormal double: the smallest", F(0x3BCC, 0x8000000000000001)},
        {"store: an extended denormal: 0", kMaxDenormal},
        {"store: -0", kNegativeZero},
        {"store: infinity: no fault", kInfinity},
        {"store: -infinity", kMinusInfinity},
        {"store: a quiet not-a-number: invalid", kQuietNaN},
        {"store: a signalling not-a-number: invalid", kSignallingNaN},
        {"store: an unnormal: invalid", kUnnormal},
    };
    for (const Store& s : stores)
        cases.push_back({s.comment, "store", s.a, {}});
    return cases;
}

std::vector<Case> IntegerCases()
{
    std::vector<Case> cases;
    struct Round {
        const char* comment;
        Float80 a;
    };
    const Round rounds[] = {
        {"roundint: 2.5, a tie, to the even 2", F(0x4000, 0xA000000000000000)},
        {"roundint: 3.5, a tie, to the even 4", F(0x4000, 0xE000000000000000)},
        {"roundint: 0.5, a tie, 0", kHalf},
        {"roundint: -0.5, a tie, -0", Negative(kHalf)},
        {"roundint: 0.5 + 2^-64, 1", F(0x3FFE, 0x8000000000000001)},
        {"roundint: 0.5 - 2^-65, 0", F(0x3FFD, 0xFFFFFFFFFFFFFFFF)},
        {"roundint: -1.5, a tie, -2", Negative(kOneAndHalf)},
        {"roundint: -0.7, -1", F(0xBFFE, 0xB333333333333333)},
        {"roundint: 10, exact", kTen},
        {"roundint: 2^62 + 0.5, a tie, 2^62", F(0x403D, 0x8000000000000001)},
        {"roundint: 2^62 + 1.5, a tie, 2^62 + 2", F(0x403D, 0x8000000000000003)},
        {"roundint: 2^63 - 0.5, a tie, up to 2^63", F(0x403D, 0xFFFFFFFFFFFFFFFF)},
        {"roundint: 2^64 - 1, no fraction bits", F(0x403E, 0xFFFFFFFFFFFFFFFF)},
        {"roundint: the largest", kMax},
        {"roundint: a denormal, 0", kMaxDenormal},
        {"roundint: minus a denormal, -0", Negative(kMinDenormal)},
        {"roundint: -0", kNegativeZero},
        {"roundint: infinity", kInfinity},
        {"roundint: -infinity", kMinusInfinity},
        {"roundint: a quiet not-a-number: invalid", kQuietNaN},
        {"roundint: a signalling not-a-number: invalid", kSignallingNaN},
        {"roundint: an unnormal: invalid", kUnnormal},
    };
    for (const Round& r : rounds)
        cases.push_back({r.comment, "roundint", r.a, {}});
    const Float80 k27 = F(0x4000, 0xACCCCCCCCCCCCCCD); // 2.7
    const std::vector<Case> scales = {
        {"scale: 1 × 2^trunc(2.7) = 4", "scale", kOne, k27},
        {"scale: 1 × 2^trunc(-2.7) = 0.25", "scale", kOne, Negative(k27)},
        {"scale: 3 × 2^-1 = 1.5", "scale", kThree, kMinusOne},
        {"scale: 1 × 2^trunc(0.5) = 1", "scale", kOne, kHalf},
        {"scale: -3 × 2^-0", "scale", Negative(kThree), kNegativeZero},
        {"scale: 1 × 2^16383, the largest power of two", "scale", kOne, F(0x400C, 0xFFFC000000000000)},
        {"scale: 1 × 2^16384: overflow", "scale", kOne, F(0x400D, 0x8000000000000000)},
        {"scale: 1 × 2^-16382, the smallest normal", "scale", kOne, F(0xC00C, 0xFFF8000000000000)},
        {"scale: 1 × 2^-16445, the smallest denormal", "scale", kOne, F(0xC00D, 0x807A000000000000)},
        {"scale: 1 × 2^-16446, half the smallest denormal, a tie, 0", "scale", kOne, F(0xC00D, 0x807C000000000000)},
        {"scale: 1.5 × 2^-16446, up to the smallest denormal", "scale", kOneAndHalf, F(0xC00D, 0x807C000000000000)},
        {"scale: (smallest normal + 3 units) × 2^-1, a denormal tie, to even", "scale", F(0x0001, 0x8000000000000003),
         kMinusOne},
        {"scale: 1 × 2^(2^31): overflow", "scale", kOne, F(0x401E, 0x8000000000000000)},
        {"scale: 1 × 2^(-2^31): 0", "scale", kOne, F(0xC01E, 0x8000000000000000)},
        {"scale: 1 × 2^(2^65000): overflow", "scale", kOne, F(0x7FFE, 0x8000000000000000)},
        {"scale: 0 × 2^(2^70): 0", "scale", kZero, F(0x4045, 0x8000000000000000)},
        {"scale: a denormal × 2^1", "scale", kMinDenormal, kOne},
        {"scale: 1 × 2^trunc(a denormal) = 1", "scale", kOne, kMinDenormal},
        {"scale: 1 × 2^infinity: infinity, no fault", "scale", kOne, kInfinity},
        {"scale: -1 × 2^infinity: -infinity", "scale", kMinusOne, kInfinity},
        {"scale: 1 × 2^-infinity: 0", "scale", kOne, kMinusInfinity},
        {"scale: 0 × 2^-infinity: 0", "scale", kZero, kMinusInfinity},
        {"scale: 0 × 2^infinity: invalid", "scale", kZero, kInfinity},
        {"scale: infinity × 2^-infinity: invalid", "scale", kInfinity, kMinusInfinity},
        {"scale: infinity × 2^5", "scale", kInfinity, F(0x4001, 0xA000000000000000)},
        {"scale: a quiet not-a-number × 2^1: invalid", "scale", kQuietNaN, kOne},
        {"scale: 1 × 2^(a signalling not-a-number): invalid", "scale", kOne, kSignallingNaN},
        {"scale: 1 × 2^(an unnormal): invalid", "scale", kOne, kUnnormal},
    };
    cases.insert(cases.end(), scales.begin(), scales.end());
    return cases;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: rendite-gen-ext DIRECTORY\n");
        return 2;
    }
    // The program's control word with every exception masked (0x133F), on an
    // empty register stack.
    const unsigned short word = 0x133F;
    asm volatile("fninit\n\tfldcw %0" : : "m"(word));
    const std::string directory = argv[1];
    const bool written =
        WriteFile(directory, "ext-add.cases", "# Addition and subtraction.\n", AddCases()) &&
        WriteFile(directory, "ext-mul.cases", "# Multiplication.\n", MultiplyCases()) &&
        WriteFile(directory, "ext-div.cases", "# Division.\n", DivideCases()) &&
        WriteFile(directory, "ext-compare.cases", "# The ordered compares a < b and a <= b.\n", CompareCases()) &&
        WriteFile(directory, "ext-convert.cases", "# Loading a double (exact) and storing as a double (rounded).\n",
                  ConvertCases()) &&
        WriteFile(directory, "ext-integer.cases",
                  "# Rounding to an integer (ties to even) and scaling by 2^trunc(b).\n", IntegerCases());
    return written ? 0 : 1;
}
