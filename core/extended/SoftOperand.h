// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The operands of the integer-code extended arithmetic: what kind of value a
// Float80 holds, its value unpacked, and the x87's answers for operands that
// are not numbers. Internal to core/extended.

#include "extended/Float80.h"
#include "extended/FloatEnvironment.h"
#include "extended/SoftRound.h"

#include <cstdint>

namespace rendite::soft::detail {

inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// The x87's default not-a-number, the result of an invalid operation.
inline constexpr Float80 kDefaultNaN{0xC000000000000000, 0xFFFF};

enum class Kind {
    Zero,
    Denormal,      // exponent 0 and a significand not 0; pseudo-denormals (integer bit set) too
    Normal,
    Infinity,
    QuietNaN,
    SignallingNaN,
    Unsupported,   // unnormal, pseudo-zero, pseudo-infinity, pseudo-not-a-number
};

inline int BiasedExponent(Float80 x) noexcept { return x.signExponent & 0x7FFF; }
inline bool IsNegative(Float80 x) noexcept { return x.signExponent & kFloat80SignBit; }

// A finite value other than zero with exponent 1 … 0x7FFE and the integer
// bit set: the common case, tested first.
inline bool IsNormal(Float80 x) noexcept
{
    return static_cast<unsigned>(BiasedExponent(x) - 1) < 0x7FFEu && (x.significand & kFloat80IntegerBit);
}

inline Kind Classify(Float80 x) noexcept
{
    const int exponent = BiasedExponent(x);
    const bool integerBit = x.significand & kFloat80IntegerBit;
    if (exponent == 0)
        return x.significand ? Kind::Denormal : Kind::Zero;
    if (!integerBit)
        return Kind::Unsupported;
    if (exponent != kFloat80MaxExponent)
        return Kind::Normal;
    if (x.significand == kFloat80IntegerBit)
        return Kind::Infinity;
    return x.significand & kQuietBit ? Kind::QuietNaN : Kind::SignallingNaN;
}

inline bool IsNaN(Kind k) noexcept { return k == Kind::QuietNaN || k == Kind::SignallingNaN; }

// A finite value other than zero: ±significand × 2^(exponent − 63), the
// significand's leading one at bit 63 (denormals normalised).
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

inline Unpacked Unpack(Float80 x) noexcept
{
    const int biased = BiasedExponent(x);
    if (biased != 0) [[likely]]
        return {IsNegative(x), biased - kFloat80Bias, x.significand};
    // A denormal weighs its significand as exponent 1 does (a pseudo-denormal
    // is just a denormal whose integer bit is set).
    const int leading = CountLeadingZeros64(x.significand);
    return {IsNegative(x), 1 - kFloat80Bias - leading, x.significand << leading};
}

inline Float80 Quiet(Float80 x) noexcept { return {x.significand | kQuietBit, x.signExponent}; }

inline Float80 Infinity(bool negative) noexcept
{
    return {kFloat80IntegerBit, static_cast<std::uint16_t>(kFloat80MaxExponent | (negative ? kFloat80SignBit : 0))};
}

inline Float80 Zero(bool negative) noexcept { return {0, static_cast<std::uint16_t>(negative ? kFloat80SignBit : 0)}; }

// The result of an operation with a not-a-number operand, as the x87 gives
// it: the one with the larger significand, made quiet, and on equal
// significands the positive one. A signalling one raises the invalid flag.
inline Float80 PropagateNaN(Float80 a, Kind ka, Float80 b, Kind kb, unsigned& flags) noexcept
{
    if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN)
        flags |= kInvalidFlag;
    if (!IsNaN(kb))
        return Quiet(a);
    if (!IsNaN(ka))
        return Quiet(b);
    if (a.significand != b.significand)
        return Quiet(a.significand > b.significand ? a : b);
    return Quiet({a.significand, static_cast<std::uint16_t>(a.signExponent & b.signExponent)});
}

// The x87's answer for the two operands of an arithmetic operation when
// either is unsupported (an invalid operation, whatever the other) or not a
// number: true, with `result` set. These come before any other check, and
// a denormal operand beside them raises nothing.
inline bool SpecialOperands(Float80 a, Kind ka, Float80 b, Kind kb, Float80& result, unsigned& flags) noexcept
{
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        flags |= kInvalidFlag;
        result = kDefaultNaN;
        return true;
    }
    if (IsNaN(ka) || IsNaN(kb)) {
        result = PropagateNaN(a, ka, b, kb, flags);
        return true;
    }
    return false;
}

inline Float80 InvalidOperation(unsigned& flags) noexcept
{
    flags |= kInvalidFlag;
    return kDefaultNaN;
}

} // namespace rendite::soft::detail
