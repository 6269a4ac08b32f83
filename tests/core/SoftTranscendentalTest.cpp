// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The integer-code logarithm and 2^x − 1 (soft::Ln, soft::Exp2Minus1): their
// fast paths against their precise paths (soft::LnReference,
// soft::Exp2Minus1Reference), exactly, flags included; and as a sanity check
// against this machine's x87 (fldln2; fxch; fyl2x and f2xm1). The specials
// must agree with the x87 bit for bit, flags included. On finite operands the
// soft results are correctly rounded and the x87's are not always, so a
// last-bit difference from the x87 is allowed and counted (printed), a larger
// one is a fault, and so is any difference in the faulting flags.

#include "extended/FloatEnvironment.h"
#include "extended/SoftExtended.h"
#include "extended/SoftPrecise.h"

#include "../oracle/X87Oracle.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace rendite {
namespace {

using oracle::X87Result;

// Each clears the flags, runs the instructions on the operand and reads the
// status word in one asm statement: nothing is folded or moved between.
X87Result X87Ln(Float80 a) noexcept
{
    long double r;
    unsigned short status;
    asm volatile("fnclex\n\tfldln2\n\tfxch\n\tfyl2x\n\tfnstsw %%ax"
                 : "=t"(r), "=a"(status)
                 : "0"(oracle::ToLongDouble(a))
                 : "st(1)");
    return {oracle::FromLongDouble(r), status & 0x3Fu};
}

X87Result X87Exp2Minus1(Float80 a) noexcept
{
    long double r;
    unsigned short status;
    asm volatile("fnclex\n\tf2xm1\n\tfnstsw %%ax" : "=t"(r), "=a"(status) : "0"(oracle::ToLongDouble(a)));
    return {oracle::FromLongDouble(r), status & 0x3Fu};
}

X87Result SoftLn(Float80 a) noexcept
{
    unsigned flags = 0;
    const Float80 r = soft::Ln(a, flags);
    return {r, flags};
}

X87Result SoftExp2Minus1(Float80 a) noexcept
{
    unsigned flags = 0;
    const Float80 r = soft::Exp2Minus1(a, flags);
    return {r, flags};
}

X87Result PreciseLn(Float80 a) noexcept
{
    unsigned flags = 0;
    const Float80 r = soft::LnReference(a, flags);
    return {r, flags};
}

X87Result PreciseExp2Minus1(Float80 a) noexcept
{
    unsigned flags = 0;
    const Float80 r = soft::Exp2Minus1Reference(a, flags);
    return {r, flags};
}

std::string Hex(Float80 x)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04X%016" PRIX64, x.signExponent, x.significand);
    return text;
}

std::string Describe(const X87Result& r)
{
    char text[8];
    std::snprintf(text, sizeof text, " %02X", r.flags);
    return Hex(r.value) + text;
}

constexpr Float80 F(std::uint16_t signExponent, std::uint64_t significand) { return {significand, signExponent}; }

__extension__ typedef unsigned __int128 U128;

constexpr unsigned kFaults = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

// The distance of two finite values of one sign in last places, saturated.
std::uint64_t Distance(Float80 a, Float80 b)
{
    if ((a.signExponent ^ b.signExponent) & kFloat80SignBit)
        return UINT64_MAX;
    // Within one sign the encodings count up with the magnitude (exponent
    // above significand), the integer bit of normals included.
    auto key = [](Float80 x) {
        return (static_cast<U128>(x.signExponent & 0x7FFF) << 64) | x.significand;
    };
    const auto ka = key(a), kb = key(b);
    const auto d = ka > kb ? ka - kb : kb - ka;
    return d > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(d);
}

class SoftTranscendentalTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFloatEnvironment(); }
    void TearDown() override { ResetFloatEnvironment(); }
};

// Zeros, infinities, not-a-numbers of both kinds and signs, the encodings
// the x87 does not support, denormals and pseudo-denormals, ±1, the ends of
// the range, values beside 1, and for f2xm1 operands beyond ±1.
const std::vector<Float80>& Specials()
{
    static const std::vector<Float80> values = [] {
        const std::vector<Float80> positive = {
            F(0x0000, 0),                  // zero
            F(0x7FFF, 0x8000000000000000), // infinity
            F(0x7FFF, 0xC000000000000001), // quiet not-a-number
            F(0x7FFF, 0x8000000000000001), // signalling not-a-number
            F(0x7FFF, 0xFFFFFFFFFFFFFFFF), // quiet, largest significand
            F(0x7FFF, 0x0000000000000000), // pseudo-infinity
            F(0x7FFF, 0x4000000000000000), // pseudo-not-a-number
            F(0x3FFF, 0x4000000000000000), // unnormal
            F(0x3FFF, 0x0000000000000000), // pseudo-zero
            F(0x0000, 1),                  // smallest denormal
            F(0x0000, 0x4000000000000000), // a denormal
            F(0x0000, 0x7FFFFFFFFFFFFFFF), // largest denormal
            F(0x0000, 0x8000000000000000), // pseudo-denormal: the smallest normal's value
            F(0x0000, 0xC000000000000001), // another pseudo-denormal
            F(0x0001, 0x8000000000000000), // smallest normal
            F(0x0001, 0xF000000000000000),
            F(0x3F00, 0x8000000000000000), // 2^-255
            F(0x3FBF, 0x8000000000000000), // 2^-64
            F(0x3FFD, 0x8000000000000000), // 0.25
            F(0x3FFE, 0x8000000000000000), // 0.5
            F(0x3FFE, 0xFFFFFFFFFFFFFFFF), // 1 − 2^-64
            F(0x3FFF, 0x8000000000000000), // 1
            F(0x3FFF, 0x8000000000000001), // 1 + 2^-63
            F(0x3FFF, 0xC000000000000000), // 1.5
            F(0x4000, 0x8000000000000000), // 2
            F(0x4001, 0x8000000000000000), // 4
            F(0x4020, 0x9502F90000000000), // 1e10
            F(0x7FFE, 0xFFFFFFFFFFFFFFFF), // largest finite
        };
        std::vector<Float80> all;
        for (Float80 x : positive) {
            all.push_back(x);
            all.push_back({x.significand, static_cast<std::uint16_t>(x.signExponent | kFloat80SignBit)});
        }
        return all;
    }();
    return values;
}

TEST_F(SoftTranscendentalTest, SpecialsAsTheX87GivesThem)
{
    for (Float80 x : Specials()) {
        SCOPED_TRACE(Hex(x));
        EXPECT_EQ(Describe(SoftLn(x)), Describe(X87Ln(x))) << "ln";
        EXPECT_EQ(Describe(SoftExp2Minus1(x)), Describe(X87Exp2Minus1(x))) << "2^x − 1";
    }
}

// The documented answers, independently of the x87 of the day.
TEST_F(SoftTranscendentalTest, DocumentedSpecials)
{
    const Float80 defaultNaN = F(0xFFFF, 0xC000000000000000);
    struct Row {
        Float80 x;
        Float80 ln;
        unsigned lnFlags;
    };
    const Row rows[] = {
        {F(0x0000, 0), F(0xFFFF, 0x8000000000000000), kZeroDivideFlag},
        {F(0x8000, 0), F(0xFFFF, 0x8000000000000000), kZeroDivideFlag},
        {F(0x3FFF, 0x8000000000000000), F(0x0000, 0), 0},
        {F(0x7FFF, 0x8000000000000000), F(0x7FFF, 0x8000000000000000), 0},
        {F(0xFFFF, 0x8000000000000000), defaultNaN, kInvalidFlag},
        {F(0xBFFF, 0x8000000000000000), defaultNaN, kInvalidFlag},
        {F(0x8000, 1), defaultNaN, kInvalidFlag}, // negative denormal: invalid, no denormal flag
        {F(0x7FFF, 0x8000000000000001), F(0x7FFF, 0xC000000000000001), kInvalidFlag},
        {F(0x3FFF, 0x4000000000000000), defaultNaN, kInvalidFlag},
        {F(0x4000, 0x8000000000000000), F(0x3FFE, 0xB17217F7D1CF79AC), kPrecisionFlag}, // fldln2's ln 2
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Hex(row.x));
        EXPECT_EQ(Describe(SoftLn(row.x)), Describe({row.ln, row.lnFlags}));
    }
    // f2xm1: ±0 stays, −∞ gives −1 and +∞ itself without a flag, ±1 give 1
    // and −0.5 with the precision flag, and beyond ±1 the operand comes back.
    EXPECT_EQ(Describe(SoftExp2Minus1(F(0x8000, 0))), Describe({F(0x8000, 0), 0}));
    EXPECT_EQ(Describe(SoftExp2Minus1(F(0xFFFF, 0x8000000000000000))), Describe({F(0xBFFF, 0x8000000000000000), 0}));
    EXPECT_EQ(Describe(SoftExp2Minus1(F(0x3FFF, 0x8000000000000000))),
              Describe({F(0x3FFF, 0x8000000000000000), kPrecisionFlag}));
    EXPECT_EQ(Describe(SoftExp2Minus1(F(0xBFFF, 0x8000000000000000))),
              Describe({F(0xBFFE, 0x8000000000000000), kPrecisionFlag}));
    EXPECT_EQ(Describe(SoftExp2Minus1(F(0xC001, 0x8000000000000000))),
              Describe({F(0xC001, 0x8000000000000000), kPrecisionFlag}));
    // A tiny x keeps its full precision: 2^x − 1 = x ln 2 rounded.
    EXPECT_EQ(Describe(SoftExp2Minus1(F(0x3F00, 0x8000000000000000))),
              Describe({F(0x3EFF, 0xB17217F7D1CF79AC), kPrecisionFlag}));
    EXPECT_EQ(Describe(SoftExp2Minus1(F(0x0000, 1))),
              Describe({F(0x0000, 1), kDenormalFlag | kUnderflowFlag | kPrecisionFlag}));
}

// Operand generators for the sweep, each drawing a significand at random.
struct Sweep {
    const char* name;
    X87Result (*soft)(Float80);
    X87Result (*against)(Float80);
    Float80 (*draw)(std::mt19937_64&);
};

Float80 AnyPositive(std::mt19937_64& random)
{
    const std::uint64_t r = random();
    return F(static_cast<std::uint16_t>(1 + r % 0x7FFE), random() | kFloat80IntegerBit);
}

// [0.5, 2), and 1 ± a few last places.
Float80 NearOne(std::mt19937_64& random)
{
    const std::uint64_t r = random();
    if (r & 1)
        return F(static_cast<std::uint16_t>(0x3FFE + ((r >> 1) & 1)), random() | kFloat80IntegerBit);
    const std::uint64_t steps = (r >> 2) % (std::uint64_t{1} << ((r >> 40) % 50));
    return (r >> 1) & 1 ? F(0x3FFF, kFloat80IntegerBit + 1 + steps) : F(0x3FFE, ~std::uint64_t{0} - steps);
}

Float80 PositiveDenormal(std::mt19937_64& random)
{
    return F(0x0000, (random() | 1) >> (random() % 64));
}

// |x| ≤ 1 spread over the exponents from 2^-80, and ±(1 − a little).
Float80 UnitInterval(std::mt19937_64& random)
{
    const std::uint64_t r = random();
    const auto sign = static_cast<std::uint16_t>((r & 1) ? kFloat80SignBit : 0);
    if ((r >> 1) % 16 == 0)
        return F(sign | 0x3FFE, ~(random() >> ((r >> 8) % 64)));
    return F(static_cast<std::uint16_t>(sign | (0x3FFE - (r >> 8) % 80)), random() | kFloat80IntegerBit);
}

// Down to the denormals and across the underflow threshold.
Float80 TinyOrDenormal(std::mt19937_64& random)
{
    const std::uint64_t r = random();
    const auto sign = static_cast<std::uint16_t>((r & 1) ? kFloat80SignBit : 0);
    if ((r >> 1) & 1)
        return F(sign, (random() | 1) >> ((r >> 8) % 64));
    return F(static_cast<std::uint16_t>(sign | (1 + (r >> 8) % 0x3FF0)), random() | kFloat80IntegerBit);
}

TEST_F(SoftTranscendentalTest, RandomSweepAgainstTheX87)
{
    const Sweep sweeps[] = {
        {"ln, any positive", SoftLn, X87Ln, AnyPositive},
        {"ln, [0.5, 2) and beside 1", SoftLn, X87Ln, NearOne},
        {"ln, denormals", SoftLn, X87Ln, PositiveDenormal},
        {"2^x - 1, |x| <= 1", SoftExp2Minus1, X87Exp2Minus1, UnitInterval},
        {"2^x - 1, tiny and denormal", SoftExp2Minus1, X87Exp2Minus1, TinyOrDenormal},
    };
    constexpr int kCount = 1 << 19;
    std::mt19937_64 random(20261217);
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.name);
        int lastBit = 0, otherFlags = 0, failures = 0;
        for (int i = 0; i < kCount && failures < 10; ++i) {
            const Float80 x = sweep.draw(random);
            const X87Result soft = sweep.soft(x), hard = sweep.against(x);
            const bool fault = (soft.flags | hard.flags) & kFaults;
            if ((soft.flags & kFaults) != (hard.flags & kFaults) || (fault && !(soft.value == hard.value))
                || Distance(soft.value, hard.value) > 1) {
                ADD_FAILURE() << Hex(x) << ": soft " << Describe(soft) << ", x87 " << Describe(hard);
                ++failures;
            }
            lastBit += !(soft.value == hard.value);
            otherFlags += soft.flags != hard.flags;
        }
        std::printf("%-30s %d of %d differ in the last bit, %d in the flags beyond the faults\n", sweep.name,
                    lastBit, kCount, otherFlags);
    }
}

// The fast paths give exactly what the precise ones give, flags included:
// wherever the fast path decides a rounding, its error bound holds.
TEST_F(SoftTranscendentalTest, FastPathsAsThePrecisePaths)
{
    const Sweep sweeps[] = {
        {"ln, any positive", SoftLn, PreciseLn, AnyPositive},
        {"ln, [0.5, 2) and beside 1", SoftLn, PreciseLn, NearOne},
        {"ln, denormals", SoftLn, PreciseLn, PositiveDenormal},
        {"2^x - 1, |x| <= 1", SoftExp2Minus1, PreciseExp2Minus1, UnitInterval},
        {"2^x - 1, tiny and denormal", SoftExp2Minus1, PreciseExp2Minus1, TinyOrDenormal},
    };
    constexpr int kCount = 1 << 17;
    std::mt19937_64 random(20261219);
    for (const Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.name);
        int failures = 0;
        for (int i = 0; i < kCount && failures < 10; ++i) {
            const Float80 x = sweep.draw(random);
            const X87Result fast = sweep.soft(x), precise = sweep.against(x);
            if (Describe(fast) != Describe(precise)) {
                ADD_FAILURE() << Hex(x) << ": fast " << Describe(fast) << ", precise " << Describe(precise);
                ++failures;
            }
        }
    }
}

// ln at the edges of its reductions, where random operands hardly ever
// land: 1 ± m × 2^-k for every k (1 − 2^-15 once lost the terms from r³ on,
// at the end of the path beside 1), every 2^-11 step of the significand
// (each table's interval ends among them), each with its neighbours, at the
// exponents where the result's size changes most.
TEST_F(SoftTranscendentalTest, LnAtTheEdgesOfItsReductions)
{
    std::vector<Float80> operands;
    auto around = [&](std::uint16_t exponent, std::uint64_t significand) {
        for (int step = -2; step <= 2; ++step)
            operands.push_back(F(exponent, significand + static_cast<std::uint64_t>(step)));
    };
    for (int k = 1; k <= 63; ++k) {
        for (std::uint64_t m : {1, 2, 3, 5, 7, 15, 255}) {
            if (k <= 63 - 8) { // 1 + m 2^-k, 1 − m 2^-k (as 2 (1/2 − …) below 1)
                around(0x3FFF, kFloat80IntegerBit + (m << (63 - k)));
                around(0x3FFE, 0 - (m << (64 - k)));
            }
        }
    }
    for (std::uint64_t n = 0; n <= 2048; ++n)
        for (std::uint16_t exponent : {0x3FFE, 0x3FFF, 0x4000, 0x3F00, 0x0001})
            around(exponent, kFloat80IntegerBit + (n << 52));
    for (Float80 x : operands) {
        if (!(x.significand & kFloat80IntegerBit))
            continue; // below the first power of two
        SCOPED_TRACE(Hex(x));
        EXPECT_EQ(Describe(SoftLn(x)), Describe(PreciseLn(x)));
    }
}

// 2^x − 1 at the edges of its reduction, where random operands hardly ever
// land: x = (2k + 1)/256, where k = x × 128 rounded changes (ties, rounded
// up for x > 0 and down for x < 0, so that y = ±2^-8 on one side), the table's
// points k/128 (y = 0), each with two neighbours either side, both signs; and
// the table path's ends, 2^-8 and 1.
TEST_F(SoftTranscendentalTest, Exp2Minus1AtTheEdgesOfItsReduction)
{
    std::vector<Float80> operands;
    auto around = [&](std::uint16_t exponent, std::uint64_t significand) {
        for (std::uint16_t sign : {std::uint16_t{0}, kFloat80SignBit}) {
            for (std::uint64_t step = 0; step <= 2; ++step)
                operands.push_back(F(sign | exponent, significand + step));
            for (std::uint64_t step = 1; step <= 2; ++step) // below: into the binade below at a power of two
                operands.push_back(significand == kFloat80IntegerBit ? F(sign | (exponent - 1), 0 - step)
                                                                     : F(sign | exponent, significand - step));
        }
    };
    for (std::uint64_t m = 1; m <= 256; ++m) { // m/256: the ties for odd m, the points for even m
        const int top = 63 - __builtin_clzll(m);
        around(static_cast<std::uint16_t>(0x3FFF - 8 + top), m << (63 - top));
    }
    for (Float80 x : operands) {
        SCOPED_TRACE(Hex(x));
        EXPECT_EQ(Describe(SoftExp2Minus1(x)), Describe(PreciseExp2Minus1(x)));
    }
}

// Operands the fast path does not decide and hands to the precise path, and
// operands whose exact value lies close to a midpoint (both found by search,
// as in tests/oracle/gen_ext_transcendental.py): Ln and Exp2Minus1 give the
// precise path's answer, and so they do for the neighbours, which the fast
// path mostly decides itself.
TEST_F(SoftTranscendentalTest, OperandsNearAMidpoint)
{
    struct Hard {
        Float80 x;
        bool ln;
    };
    const Hard hard[] = {
        // the fast path does not decide these
        {F(0x3FFE, 0xFFFD647D05900FA1), true},
        {F(0x3FFE, 0xFFFD33E77F8E67C5), true},
        {F(0x3FFE, 0xFFFD4693CB90509F), true},
        {F(0x3FFF, 0x8001567111D24F42), true},
        {F(0x3FFE, 0xFFFC1A80ED93C485), true},
        {F(0x3FFE, 0xFFFCCDDB72EBB553), true},
        {F(0x3FFE, 0xFFFC34CDFC8D978B), true},
        // an earlier form of it did not decide these
        {F(0x3FFF, 0x8001144D91FD5049), true},
        {F(0x3FFF, 0x800197B91D637F79), true},
        {F(0x3FFF, 0x8001063DFB43C745), true},
        {F(0x3FFE, 0xFFFDDF1B23C0DC4D), true},
        {F(0x3FFF, 0x8001C480F9212272), true},
        {F(0xBFF7, 0x8C18DD024D8C2443), false},
        {F(0x3FF7, 0xB046E160577DE248), false},
        {F(0xBFF7, 0xB89FA68B04689982), false},
        {F(0xBFF7, 0xAE2C851BF8F2B241), false},
        {F(0xBFF7, 0xA7ED047BE3928012), false},
        {F(0x3FF7, 0x96BFD6A4E9BFF753), false},
        {F(0xBFF7, 0xF35592BA4A5D09D8), false}, // (the table path of k/128 steps)
        {F(0xBFFB, 0xBD140F40A26D52BB), false},
        {F(0x3FF9, 0x92049509033029D1), false},
        {F(0xBFFE, 0xF99EAA15038BE411), false},
        {F(0x3FFC, 0xCCEED48BCD10AE92), false},
        {F(0x3FFD, 0xA965B9B43A58B733), false},
        // exact values within 2^-24 … 2^-29 of a last place of a midpoint
        {F(0x3FFE, 0xF7A6A0BE7F1BEC0F), true},
        {F(0x3FFF, 0xB1D304A0DCA83D5A), true},
        {F(0x1F0D, 0xBC0EC8F0CAA721AD), true},
        {F(0x3FFE, 0x9A174B2890A82A95), true},
        {F(0x3FFF, 0x8000000002157B21), true},
        {F(0x3FFF, 0x80000007169420CC), true},
        {F(0x3FFF, 0xA615B13EF9FC5457), true},
        {F(0x6B42, 0xC00A6A131FB53355), true},
        {F(0x6CE0, 0xAFEFCC5B766B7C4B), true},
        {F(0x0023, 0xFB139A4869A433E8), true},
        {F(0x2BE4, 0xC9B897C19874F025), false},
        {F(0x3FF9, 0xE042EE203AD18720), false},
        {F(0x3FFD, 0x8AD162A3FA44A374), false},
        {F(0x1BE4, 0x9E481EF9045E799E), false},
        {F(0x3FAC, 0xBC56CE4EB3EDC0C5), false},
        {F(0x3FD1, 0x81EA2C2FA058517F), false},
        {F(0x3FFD, 0x897A0FBBE969DEEB), false},
        {F(0x3FFD, 0x96E6BEBC7E1E2B35), false},
        {F(0xBFDB, 0x939AECB9E1C76146), false},
        {F(0x0AB6, 0xE1F21D1749A02450), false},
    };
    for (const Hard& h : hard) {
        for (int step = -2; step <= 2; ++step) {
            const Float80 x = F(h.x.signExponent, h.x.significand + static_cast<std::uint64_t>(step));
            SCOPED_TRACE(Hex(x));
            if (h.ln)
                EXPECT_EQ(Describe(SoftLn(x)), Describe(PreciseLn(x))) << "ln";
            else
                EXPECT_EQ(Describe(SoftExp2Minus1(x)), Describe(PreciseExp2Minus1(x))) << "2^x − 1";
        }
    }
}

} // namespace
} // namespace rendite
