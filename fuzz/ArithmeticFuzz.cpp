// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Every operation of the extended arithmetic on the x87 and in integer code,
// on the same operands (any 80-bit patterns, unnormals and not-a-numbers
// included): the exact operations must give the same bits and raise the
// same faults. ln and 2^x − 1, which every build computes in integer code,
// must give the bits and flags of their precise path (soft::LnReference,
// soft::Exp2Minus1Reference), and stay within one unit in the last place of
// the x87's own instructions (fldln2; fyl2x and f2xm1) with the same faults;
// the count of last-bit differences from the x87 is printed when the run
// ends.
//
// Input: one byte selecting the operation, then the operands' bytes (10 for
// an extended value, 8 for a double), missing bytes taken as zero.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "HexFloat.h"
#include "extended/FloatEnvironment.h"
#include "extended/SoftExtended.h"
#include "extended/SoftPrecise.h"
#include "extended/X87.h"
#include "extended/X87Arithmetic.h"

using namespace rendite;
using namespace rendite::fuzz;
using rendite::cases::DoubleBitsText;
using rendite::cases::ExtendedBitsText;

namespace {

enum Operation { kAdd, kSubtract, kMultiply, kDivide, kLess, kLessEqual, kLoad, kStore, kRoundInt, kScale, kLn,
                 kExp2Minus1, kOperations };
const char* const kNames[] = {"add", "sub", "mul", "div", "lt", "le", "load", "store", "roundint", "scale", "ln",
                              "exp2m1"};

// The x87's result and status for one operation; the status word cleared first.
struct Outcome {
    Float80 value;
    double stored = 0;
    bool truth = false;
    unsigned flags = 0;
};

Outcome OnX87(Operation op, Float80 a, Float80 b, double d)
{
    using namespace arith;
    // The operands are read after the flags are cleared: volatile reads stay
    // in order with the clearing, and the operation depends on them.
    const volatile Extended first = FromBits(a), second = FromBits(b);
    ClearFlags();
    const Extended x = first, y = second;
    Outcome out;
    Extended r = 0;
    switch (op) {
    case kAdd: r = Add(x, y); break;
    case kSubtract: r = Subtract(x, y); break;
    case kMultiply: r = Multiply(x, y); break;
    case kDivide: r = Divide(x, y); break;
    case kLess: out.truth = Less(x, y); break;
    case kLessEqual: out.truth = LessEqual(x, y); break;
    case kLoad: { volatile double v = d; r = v; break; }
    case kStore: out.stored = ToDouble(x); out.flags = StatusAfter(out.stored); break;
    case kRoundInt: r = RoundToInteger(x); break;
    case kScale: r = Scale(x, y); break;
    case kLn: r = x87::Ln(x); break; // the instructions, not what the build computes
    case kExp2Minus1: r = x87::Exp2Minus1(x); break;
    default: std::abort();
    }
    r = Opaque(r);
    if (op != kStore)
        out.flags = StatusAfter(r);
    out.value = ToBits(r);
    out.flags &= 0x3F;
    ClearFlags();
    return out;
}

Outcome InIntegerCode(Operation op, Float80 a, Float80 b, double d)
{
    Outcome out;
    unsigned& f = out.flags;
    switch (op) {
    case kAdd: out.value = soft::Add(a, b, f); break;
    case kSubtract: out.value = soft::Subtract(a, b, f); break;
    case kMultiply: out.value = soft::Multiply(a, b, f); break;
    case kDivide: out.value = soft::Divide(a, b, f); break;
    case kLess: out.truth = soft::Less(a, b, f); break;
    case kLessEqual: out.truth = soft::LessEqual(a, b, f); break;
    case kLoad: out.value = soft::FromDouble(d, f); break;
    case kStore: out.stored = soft::ToDouble(a, f); break;
    case kRoundInt: out.value = soft::RoundToInteger(a, f); break;
    case kScale: out.value = soft::Scale(a, b, f); break;
    case kLn: out.value = soft::Ln(a, f); break;
    case kExp2Minus1: out.value = soft::Exp2Minus1(a, f); break;
    default: std::abort();
    }
    return out;
}

// Whether two results of the same sign and class lie one unit in the last
// place apart (the significand stepping across a power of two included).
bool OneUlpApart(Float80 p, Float80 q)
{
    if (p.signExponent != q.signExponent && (p.signExponent ^ q.signExponent) & kFloat80SignBit)
        return false;
    auto ordinal = [](Float80 v) {
        const std::uint64_t exponent = v.signExponent & kFloat80MaxExponent;
        return exponent * (std::uint64_t{1} << 63) + (v.significand & ~kFloat80IntegerBit);
    };
    const std::uint64_t x = ordinal(p), y = ordinal(q);
    return x - y == 1 || y - x == 1;
}

std::uint64_t compared = 0, lastBitDifferences[kOperations] = {}, transcendental[kOperations] = {};

void Report()
{
    std::fprintf(stderr, "arithmetic: %llu operations compared; ln %llu of %llu and 2^x-1 %llu of %llu differ in the last bit\n",
                 static_cast<unsigned long long>(compared), static_cast<unsigned long long>(lastBitDifferences[kLn]),
                 static_cast<unsigned long long>(transcendental[kLn]),
                 static_cast<unsigned long long>(lastBitDifferences[kExp2Minus1]),
                 static_cast<unsigned long long>(transcendental[kExp2Minus1]));
}

// Not-a-numbers and the encodings the x87 does not support, which compare
// unordered with everything.
bool IsUnordered(Float80 v)
{
    const bool maxExponent = (v.signExponent & kFloat80MaxExponent) == kFloat80MaxExponent;
    const bool integerBit = (v.significand & kFloat80IntegerBit) != 0;
    const bool zeroExponent = (v.signExponent & kFloat80MaxExponent) == 0;
    return (maxExponent && (v.significand << 1) != 0) || (!integerBit && !zeroExponent);
}

Float80 Operand(const std::uint8_t* bytes)
{
    Float80 v;
    std::memcpy(&v.significand, bytes, 8);
    std::memcpy(&v.signExponent, bytes + 8, 2);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(Report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[21] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const auto op = static_cast<Operation>(bytes[0] % kOperations);
    Float80 a = Operand(bytes + 1);
    const Float80 b = Operand(bytes + 11);
    double d;
    std::memcpy(&d, bytes + 1, sizeof d);
    if (op == kExp2Minus1 && (a.signExponent & kFloat80MaxExponent) >= kFloat80Bias + 1)
        a.signExponent = static_cast<std::uint16_t>((a.signExponent & kFloat80SignBit) | (kFloat80Bias - 1)); // |a| < 1

    ResetFloatEnvironment();
    const Outcome x87 = OnX87(op, a, b, d);
    const Outcome soft = InIntegerCode(op, a, b, d);
    ++compared;
    const std::string call = std::string(kNames[op]) + " " +
                             (op == kLoad ? DoubleBitsText(d) : ExtendedBitsText(a) + " " + ExtendedBitsText(b));
    const bool compare = op == kLess || op == kLessEqual;
    // A comparison with a not-a-number is false either way; whether it also
    // flags an invalid operation depends on the instruction the compiler
    // picks, and the core never compares one (it faults first).
    const bool unordered = compare && (!(x87.truth || soft.truth) && (IsUnordered(a) || IsUnordered(b)));
    if (!unordered && (x87.flags & kFaultFlags) != (soft.flags & kFaultFlags))
        Fail(call + Format(": faults 0x%02X on the x87, 0x%02X in integer code", x87.flags & kFaultFlags,
                           soft.flags & kFaultFlags));
    if (compare) {
        if (x87.truth != soft.truth)
            Fail(call + Format(": %d on the x87, %d in integer code", x87.truth, soft.truth));
    } else if (op == kStore) {
        if (!SameBits(x87.stored, soft.stored))
            Fail(call + ": " + DoubleBitsText(x87.stored) + " on the x87, " + DoubleBitsText(soft.stored) +
                 " in integer code");
    } else if (x87.value != soft.value) {
        const bool inexactOperation = op == kLn || op == kExp2Minus1;
        if (!inexactOperation || !OneUlpApart(x87.value, soft.value))
            Fail(call + ": " + ExtendedBitsText(x87.value) + " on the x87, " + ExtendedBitsText(soft.value) +
                 " in integer code");
        ++lastBitDifferences[op];
    }
    if (op == kLn || op == kExp2Minus1) {
        ++transcendental[op];
        unsigned flags = 0;
        const Float80 reference = op == kLn ? soft::LnReference(a, flags) : soft::Exp2Minus1Reference(a, flags);
        if (reference != soft.value || flags != soft.flags)
            Fail(call + ": " + ExtendedBitsText(soft.value) + Format(" flags 0x%02X", soft.flags) +
                 " in integer code, " + ExtendedBitsText(reference) + Format(" flags 0x%02X", flags) +
                 " on its precise path");
    }
    return 0;
}
