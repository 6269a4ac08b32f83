#pragma once

// The basic operations of the integer-code extended arithmetic on finite
// operands other than zero, each rounded once: the inline fast paths of
// SoftFloat.h (normal operands) and the rest in Soft*.cpp (denormals,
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

// x + y. Which operand is the larger and whether the magnitudes add or
// subtract are as good as random in a computation, so both are selected
// without branching.
[[gnu::always_inline]] inline Float80 AddFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    // The magnitudes as one integer each (exponents made non-negative), and
    // the selection by masks: compilers turn a conditional choice into
    // branches, which mispredict about every other time here.
    const auto key = [](Unpacked u) { return U128{static_cast<std::uint32_t>(u.exponent + 0x10000)} << 64 | u.significand; };
    const std::uint64_t swap = std::uint64_t{0} - static_cast<std::uint64_t>(key(x) < key(y));
    const auto pick = [swap](std::uint64_t keep, std::uint64_t other) { return keep ^ ((keep ^ other) & swap); };
    const auto exponentSwap = static_cast<std::uint32_t>(swap);
    const auto pickExponent = [exponentSwap](int keep, int other) {
        return static_cast<int>(static_cast<std::uint32_t>(keep) ^
                                ((static_cast<std::uint32_t>(keep) ^ static_cast<std::uint32_t>(other)) & exponentSwap));
    };
    const Unpacked big = {static_cast<bool>(pick(x.negative, y.negative)), pickExponent(x.exponent, y.exponent),
                          pick(x.significand, y.significand)};
    const Unpacked small = {static_cast<bool>(pick(y.negative, x.negative)), pickExponent(y.exponent, x.exponent),
                            pick(y.significand, x.significand)};
    // The larger at bit 126 (room for a carry), the smaller shifted to its
    // weight; what falls off the end only matters as a sticky bit.
    const int distance = big.exponent - small.exponent;
    const U128 larger = U128{big.significand} << 63;
    U128 smaller;
    bool sticky = false;
    if (distance < 64) [[likely]] {
        smaller = U128{small.significand} << (63 - distance); // exact
    } else if (distance < 127) {
        smaller = U128{small.significand} << 63;
        sticky = (smaller << (128 - distance)) != 0;
        smaller >>= distance;
    } else {
        smaller = 0;
        sticky = true;
    }
    // Same signs add; opposite ones subtract, and the sticky remainder then
    // borrows one unit: the true difference lies strictly between sum and
    // sum + 1. larger − smaller − sticky = larger + ~smaller + 1 − sticky.
    const U128 opposite = U128{0} - (x.negative != y.negative);
    const U128 sum = larger + (smaller ^ opposite) + (opposite & !sticky);
    if (sum == 0 && !sticky) [[unlikely]]
        return Zero(false); // exact cancellation is +0 under rounding to nearest
    return RoundToFloat80(big.negative, big.exponent + 1, sum, sticky, flags);
}

// x × y: the 128-bit product of the significands, rounded once.
[[gnu::always_inline]] inline Float80 MultiplyFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    const U128 product = U128{x.significand} * y.significand;
    // Bit 127 of the product weighs 2^(x.exponent + y.exponent + 1).
    return RoundToFloat80(x.negative != y.negative, x.exponent + y.exponent + 1, product, false, flags);
}

// (high × 2^64) ÷ divisor and its remainder, for high below the divisor (the
// quotient fits in 64 bits): one divq on x86-64, where the compiler would
// call its general 128-bit division.
[[gnu::always_inline]] inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t divisor,
                                                       std::uint64_t& remainder) noexcept
{
#if defined(__x86_64__)
    std::uint64_t quotient;
    asm("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : "a"(std::uint64_t{0}), "d"(high), [divisor] "rm"(divisor));
    return quotient;
#else
    const U128 dividend = U128{high} << 64;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend) - quotient * divisor;
    return quotient;
#endif
}

// x ÷ y.
[[gnu::always_inline]] inline Float80 DivideFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    // Both significands lie in [2^63, 2^64), so their quotient lies in
    // (1/2, 2): a first bit (1 when x's is the larger), then 64 bits from one
    // division of 128 by 64 bits whose quotient fits (the high half below the
    // divisor), then one more bit from the remainder, enough for the rounding
    // bit in either case. What remains after it is the sticky bit.
    const std::uint64_t divisor = y.significand;
    const bool first = x.significand >= divisor;
    const std::uint64_t top = first ? x.significand - divisor : x.significand;
    std::uint64_t remainder;
    const std::uint64_t quotient = DivideWide(top, divisor, remainder); // remainder below the divisor
    const bool next = remainder >= divisor - remainder;                 // 2 × remainder ≥ divisor
    const bool sticky = next ? remainder != divisor - remainder : remainder != 0;
    // (quotient·2 + next) / 2^65 × 2^(x.exponent − y.exponent), moved up by
    // 62 bits (its leading one to bit 126 or 127) so that bit 127 weighs
    // 2^(x.exponent − y.exponent).
    const U128 significand = ((((U128{first} << 64) | quotient) << 1) | next) << 62;
    return RoundToFloat80(x.negative != y.negative, x.exponent - y.exponent, significand, sticky, flags);
}

} // namespace rendite::soft::detail
