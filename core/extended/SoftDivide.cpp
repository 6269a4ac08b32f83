// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/SoftExtended.h"
#include "extended/SoftFinite.h"
#include "extended/SoftOperand.h"

namespace rendite::soft {

using namespace detail;

// DivideFinite (SoftFinite.h).
Float80 detail::DivideFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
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

// The rest of Divide (SoftExtended.h): what DivideNormal leaves.
Float80 detail::DivideSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    Float80 result;
    if (SpecialOperands(a, ka, b, kb, result, flags))
        return result;
    const bool negative = IsNegative(a) != IsNegative(b);
    if (kb == Kind::Zero) {
        // Checked before the denormal operand, which it does not flag.
        if (ka == Kind::Zero)
            return InvalidOperation(flags);
        if (ka != Kind::Infinity)
            flags |= kZeroDivideFlag;
        return Infinity(negative);
    }
    if (ka == Kind::Denormal || kb == Kind::Denormal)
        flags |= kDenormalFlag;
    if (ka == Kind::Infinity)
        return kb == Kind::Infinity ? InvalidOperation(flags) : Infinity(negative);
    if (kb == Kind::Infinity || ka == Kind::Zero)
        return Zero(negative);
    return DivideFinite(Unpack(a), Unpack(b), flags);
}

} // namespace rendite::soft
