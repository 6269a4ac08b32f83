// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/SoftExtended.h"
#include "extended/SoftOperand.h"

namespace rendite::soft {

using namespace detail;

// The rest of RoundToInteger (SoftExtended.h): every operand.
Float80 detail::RoundToIntegerSpecial(Float80 x, unsigned& flags) noexcept
{
    switch (Classify(x)) {
    case Kind::Normal:
        break;
    case Kind::Zero:
    case Kind::Infinity:
        return x;
    case Kind::Denormal: // below one half: ±0, inexact
        flags |= kDenormalFlag | kPrecisionFlag;
        return Zero(IsNegative(x));
    case Kind::QuietNaN:
    case Kind::SignallingNaN:
        return PropagateNaN(x, Classify(x), x, Kind::Zero, flags);
    case Kind::Unsupported:
    default:
        return InvalidOperation(flags);
    }
    const int exponent = BiasedExponent(x) - kFloat80Bias;
    if (exponent >= 63)
        return x; // no fraction bits
    const bool negative = IsNegative(x);
    if (exponent < -1) {
        flags |= kPrecisionFlag;
        return Zero(negative);
    }
    // 1 … 64 fraction bits below the integer part.
    const int fractionBits = 63 - exponent;
    std::uint64_t integer;
    bool half;
    bool below;
    if (fractionBits == 64) {
        integer = 0;
        half = true; // the integer bit, worth one half
        below = (x.significand << 1) != 0;
    } else {
        integer = x.significand >> fractionBits;
        half = (x.significand >> (fractionBits - 1)) & 1;
        below = (x.significand & ((std::uint64_t{1} << (fractionBits - 1)) - 1)) != 0;
    }
    if (half || below)
        flags |= kPrecisionFlag;
    if (half && (below || (integer & 1)))
        ++integer; // at most 2^63: fits
    if (integer == 0)
        return Zero(negative);
    const int leading = CountLeadingZeros64(integer);
    return {integer << leading, static_cast<std::uint16_t>((negative ? kFloat80SignBit : 0) | (kFloat80Bias + 63 - leading))};
}

namespace {

// trunc(k) for a finite k, clamped to ±2^30: beyond that every finite value
// other than zero scales out of the range in any case.
int TruncatedInteger(Float80 k, Kind kind) noexcept
{
    if (kind != Kind::Normal)
        return 0; // zero or denormal
    const int exponent = BiasedExponent(k) - kFloat80Bias;
    if (exponent < 0)
        return 0;
    const int magnitude = exponent >= 30 ? 1 << 30 : static_cast<int>(k.significand >> (63 - exponent));
    return IsNegative(k) ? -magnitude : magnitude;
}

} // namespace

Float80 Scale(Float80 x, Float80 k, unsigned& flags) noexcept
{
    const Kind kx = Classify(x);
    const Kind kk = Classify(k);
    Float80 result;
    if (SpecialOperands(x, kx, k, kk, result, flags))
        return result;
    if (kx == Kind::Denormal || kk == Kind::Denormal)
        flags |= kDenormalFlag;
    if (kk == Kind::Infinity) {
        // x × 2^+∞ is ∞ unless x is 0, x × 2^−∞ is 0 unless x is ∞; the
        // exceptions are invalid operations.
        if (!IsNegative(k))
            return kx == Kind::Zero ? InvalidOperation(flags) : Infinity(IsNegative(x));
        return kx == Kind::Infinity ? InvalidOperation(flags) : Zero(IsNegative(x));
    }
    if (kx == Kind::Zero || kx == Kind::Infinity)
        return x;
    const Unpacked u = Unpack(x);
    return RoundToFloat80(u.negative, u.exponent + TruncatedInteger(k, kk), U128{u.significand} << 64, false, flags);
}

} // namespace rendite::soft
