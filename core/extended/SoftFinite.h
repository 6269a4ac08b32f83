// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The basic operations of the integer-code extended arithmetic on finite
// operands other than zero, each rounded once: the inline fast paths of
// SoftExtended.h (normal operands) and the rest in Soft*.cpp (denormals,
// after their special cases) share them. Internal to core/extended.

#include "extended/Float80.h"
#include "extended/SoftOperand.h"
#include "extended/SoftRound.h"

#include <cstdint>
#include <cstring>

namespace rendite::soft::detail {

// A normal value unpacked (its significand already has its leading one at
// bit 63); `negate` flips its sign.
[[gnu::always_inline]] inline Unpacked UnpackNormal(Float80 x, bool negate = false) noexcept
{
    return {IsNegative(x) != negate, BiasedExponent(x) - kFloat80Bias, x.significand};
}

// x + y of any finite operands other than zero, the wide way (SoftAdd.cpp):
// what AddNormal leaves, and the denormal operands.
Float80 AddFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept;

// a + b, b's sign flipped by `negate` (0 or kFloat80SignBit), for the
// common case: true, with `result` and `flags` set; false, with neither
// changed, for the rest (an operand not normal or with a biased exponent
// outside 64 … 0x7FFD, exponents more than 63 apart, the sum's top word
// cancelled, a carry of the rounding out of the significand). The larger
// significand at bit 126 of two words (room for a carry) and the smaller
// shifted to its weight are exact there; the sum or difference then needs
// one shift left to bring its leading one to bit 127. Which operand is the
// larger, whether the magnitudes add or subtract and whether the rounding
// is a tie are as good as random in a computation, so all are selected
// without a branch: a mispredicted branch costs more than the whole
// addition, and compilers make branches of conditional choices (hence the
// masks). The rare cases branch out, each branch nearly free as it is
// always predicted. A sum of sums waits on every step, and independent sums
// on the count of them: each value is computed once, in 64-bit words
// (narrower ones cost the compiler extensions), on as short a path as the
// operations allow. One definition on every processor, no assembly: what
// the x86-64 tests and fuzzing check is what ARM64 and WebAssembly run.
[[gnu::always_inline]] inline bool AddNormal(Float80 a, Float80 b, unsigned negate, Float80& result, unsigned& flags) noexcept
{
    const std::uint64_t sa = a.significand, sb = b.significand;
    const std::uint64_t signExponentA = a.signExponent, signExponentB = static_cast<std::uint16_t>(b.signExponent ^ negate);
    const std::uint64_t ea = signExponentA & kFloat80MaxExponent, eb = signExponentB & kFloat80MaxExponent;
    // Exponents 64 … 0x7FFD: the sum's, the larger one's + 1 − (0 … 63),
    // then lies in the normal range without a check.
    if (ea - 64 > kFloat80MaxExponent - 66u || eb - 64 > kFloat80MaxExponent - 66u || !((sa & sb) >> 63)) [[unlikely]]
        return false;

    // The larger magnitude by exponent, then significand, and the distance
    // of the exponents.
    const auto exponentDifference = static_cast<std::int64_t>(ea - eb);
    const std::uint64_t signs = signExponentA ^ signExponentB;
    const auto mask = static_cast<std::uint64_t>((exponentDifference - static_cast<std::int64_t>(sa < sb)) >> 63);
    const std::uint64_t swapped = (sa ^ sb) & mask;
    const std::uint64_t big = sa ^ swapped, small = sb ^ swapped;
    const std::uint64_t signExponent = signExponentA ^ (signs & mask);
    const auto differenceSign = static_cast<std::uint64_t>(exponentDifference >> 63);
    const std::uint64_t distance = (static_cast<std::uint64_t>(exponentDifference) ^ differenceSign) - differenceSign;
    if (distance >= 64) [[unlikely]]
        return false;
    // Opposite signs subtract: big − small = big + ~small + 1 in two words,
    // the 1 going into bit 0 of the larger's low word, which is 0. The
    // smaller is small × 2^(63 − distance), shifted in two steps so that no
    // count reaches 64 (63 − distance = 63 ^ distance).
    const std::uint64_t opposite = signs >> 15; // the signs' bit is the top one
    const std::uint64_t negation = 0 - opposite;
    std::uint64_t low = (big << 63) | opposite, high = big >> 1;
    const std::uint64_t addendLow = (small << (distance ^ 63)) ^ negation;
    const std::uint64_t addendHigh = ((small >> 1) >> distance) ^ negation;
    high += addendHigh + __builtin_add_overflow(low, addendLow, &low);
    if (high == 0) [[unlikely]]
        return false;
    // The leading one to bit 63 of high: at bit `top`, so 63 ^ top places
    // to shift.
    const int leading = __builtin_clzll(high);
    const auto top = static_cast<std::uint64_t>(63 ^ leading);
    high = high << leading | (low >> 1) >> top;
    low <<= leading;
    // To nearest-even: up from the midpoint on, and on an exact midpoint
    // (common: a difference of operands close in exponent has few bits below
    // the significand) back to even, a mask off the path.
    const std::uint64_t keep = ~static_cast<std::uint64_t>(low == std::uint64_t{1} << 63);
    high = (high + (low >> 63)) & keep;
    if (high == 0) [[unlikely]]
        return false; // all ones rounded up
    flags |= (0u - static_cast<unsigned>(low != 0)) & kPrecisionFlag;
    // The larger one's sign and exponent + 1 − (63 − top), which borrows
    // nothing from the sign.
    result = {high, static_cast<std::uint16_t>(signExponent - 62 + top)};
    return true;
}

// x × y: the 128-bit product of the significands, rounded once.
[[gnu::always_inline]] inline Float80 MultiplyFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    const U128 product = U128{x.significand} * y.significand;
    // Bit 127 of the product weighs 2^(x.exponent + y.exponent + 1).
    return RoundToFloat80(x.negative != y.negative, x.exponent + y.exponent + 1, product, false, flags);
}

// a × b for normal operands and a normal result: true, with `result` and
// `flags` set; false, with neither changed, otherwise. The product of two
// significands has its leading one at bit 127 or 126, so one step of a
// select normalises it.
[[gnu::always_inline]] inline bool MultiplyNormal(Float80 a, Float80 b, Float80& result, unsigned& flags) noexcept
{
    const unsigned ea = a.signExponent & kFloat80MaxExponent, eb = b.signExponent & kFloat80MaxExponent;
    if (ea - 1 >= kFloat80MaxExponent - 1u || eb - 1 >= kFloat80MaxExponent - 1u ||
        !((a.significand & b.significand) >> 63)) [[unlikely]]
        return false;
    const U128 product = U128{a.significand} * b.significand;
    auto high = static_cast<std::uint64_t>(product >> 64);
    auto low = static_cast<std::uint64_t>(product);
    const std::uint64_t shift = ~high >> 63; // 1 when the leading one is at bit 126
    high = high << shift | (low >> 63 & shift);
    low <<= shift;
    // To nearest-even: up from the midpoint on, and back to even from an
    // exact midpoint.
    high = (high + (low >> 63)) & ~static_cast<std::uint64_t>(low == std::uint64_t{1} << 63);
    const int biased = static_cast<int>(ea + eb) - (kFloat80Bias - 1) - static_cast<int>(shift);
    if (high == 0 || static_cast<unsigned>(biased - 1) >= kFloat80MaxExponent - 1u) [[unlikely]]
        return false; // all ones rounded up, or out of the normal range
    flags |= static_cast<unsigned>(low != 0) * kPrecisionFlag;
    result = {high, static_cast<std::uint16_t>(((a.signExponent ^ b.signExponent) & kFloat80SignBit) |
                                               static_cast<unsigned>(biased))};
    return true;
}

// (high × 2^64) ÷ divisor and its remainder, for high below the divisor (the
// quotient fits in 64 bits): one divq on x86-64, where the compiler would
// call its general 128-bit division.
[[gnu::always_inline]] inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t divisor,
                                                       std::uint64_t& remainder) noexcept
{
    const U128 dividend = U128{high} << 64;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend) - quotient * divisor;
    return quotient;
}

// x ÷ y of any finite operands other than zero, rounded by the general
// rounding step (SoftDivide.cpp): what DivideNormal leaves, and the
// denormal operands.
Float80 DivideFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept;

// a ÷ b for normal operands and a normal result: true, with `result` and
// `flags` set; false, with neither changed, otherwise.
[[gnu::always_inline]] inline bool DivideNormal(Float80 a, Float80 b, Float80& result, unsigned& flags) noexcept
{
    const unsigned ea = a.signExponent & kFloat80MaxExponent, eb = b.signExponent & kFloat80MaxExponent;
    const bool normal = (ea - 1 < kFloat80MaxExponent - 1u) & (eb - 1 < kFloat80MaxExponent - 1u) &
                        ((a.significand & b.significand) >> 63);
    // Both significands lie in [2^63, 2^64), so their quotient lies in
    // (1/2, 2): a first bit (1 when a's is the larger), then 64 bits from one
    // division of 128 by 64 bits whose quotient fits (the high half below the
    // divisor), then one more bit from the remainder, enough for the rounding
    // bit in either case. What remains after it is sticky. With the first
    // bit, the quotient's last bit rounds and the remainder is sticky;
    // without it, the quotient is the significand and the next bit rounds.
    // (A divisor without its top bit, not normal, still divides: the high
    // half stays below it.)
    const std::uint64_t divisor = b.significand | kFloat80IntegerBit;
    const bool first = a.significand >= divisor;
    const std::uint64_t top = a.significand - (divisor & (0 - static_cast<std::uint64_t>(first)));
    std::uint64_t remainder;
    const std::uint64_t quotient = DivideWide(top, divisor, remainder); // remainder below the divisor
    const std::uint64_t twice = divisor - remainder;                    // 2 × remainder ≥ divisor: remainder ≥ twice
    const bool next = remainder >= twice;
    std::uint64_t significand = first ? kFloat80IntegerBit | quotient >> 1 : quotient;
    const bool half = first ? (quotient & 1) != 0 : next;
    const bool below = (first | !next) ? remainder != 0 : remainder != twice;
    significand += static_cast<std::uint64_t>(half & (below | (significand & 1)));
    const auto roundCarry = static_cast<std::uint64_t>(significand == 0); // all ones carried out
    significand |= roundCarry << 63;
    const int biased = static_cast<int>(ea) - static_cast<int>(eb) + kFloat80Bias - static_cast<int>(!first) +
                       static_cast<int>(roundCarry);
    if (!(normal & (static_cast<unsigned>(biased - 1) < kFloat80MaxExponent - 1u))) [[unlikely]]
        return false;
    flags |= static_cast<unsigned>(half | below) * kPrecisionFlag;
    result = {significand, static_cast<std::uint16_t>(((a.signExponent ^ b.signExponent) & kFloat80SignBit) |
                                                      static_cast<unsigned>(biased))};
    return true;
}

} // namespace rendite::soft::detail
