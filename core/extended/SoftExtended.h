// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include "extended/Float80.h"
#include "extended/SoftFinite.h"

#include <cstdint>
#include <cstring>

// The extended arithmetic in integer code. Builds without an x87 (ARM64,
// WebAssembly, the integer-code build) compute everything with it; the x87
// build keeps the x87's exact basic operations and takes ln and 2^x − 1 from
// here, so that every build gives the same bits. The basic operations give
// the bits the x87 gives under the program's control word (64-bit precision,
// rounding to nearest, every exception masked), and every operation ORs
// into `flags` the exception flags the x87 would raise, with the x87's bit
// values (kInvalidFlag … kPrecisionFlag in FloatEnvironment.h). Operands
// that are not-a-numbers propagate as on the x87: the one with the larger
// significand, made quiet; an invalid operation gives the x87's default
// not-a-number (sign set, significand 0xC000000000000000). Operands the x87
// does not support (unnormals, pseudo-infinities, pseudo-not-a-numbers) are
// invalid operations.

namespace rendite::soft {

namespace detail {
// The operations below where their inline case does not hold (Soft*.cpp).
Float80 AddSpecial(Float80 a, Float80 b, unsigned& flags) noexcept;
Float80 SubtractSpecial(Float80 a, Float80 b, unsigned& flags) noexcept;
Float80 MultiplySpecial(Float80 a, Float80 b, unsigned& flags) noexcept;
Float80 DivideSpecial(Float80 a, Float80 b, unsigned& flags) noexcept;
bool LessSpecial(Float80 a, Float80 b, unsigned& flags) noexcept;
bool LessEqualSpecial(Float80 a, Float80 b, unsigned& flags) noexcept;
double ToDoubleSpecial(Float80 x, unsigned& flags) noexcept;

inline bool BothNormal(Float80 a, Float80 b) noexcept { return IsNormal(a) && IsNormal(b); }
} // namespace detail

// a + b, a − b, a × b, a ÷ b. Inline for two normal operands and a normal
// result, nearly every operation of a computation: a call would cost as
// much as the work.
[[gnu::always_inline]] inline Float80 Add(Float80 a, Float80 b, unsigned& flags) noexcept
{
    Float80 result;
    if (detail::AddNormal(a, b, 0, result, flags)) [[likely]]
        return result;
    return detail::AddSpecial(a, b, flags);
}
[[gnu::always_inline]] inline Float80 Subtract(Float80 a, Float80 b, unsigned& flags) noexcept
{
    Float80 result;
    if (detail::AddNormal(a, b, kFloat80SignBit, result, flags)) [[likely]]
        return result;
    return detail::SubtractSpecial(a, b, flags);
}
inline Float80 Multiply(Float80 a, Float80 b, unsigned& flags) noexcept
{
    Float80 result;
    if (detail::MultiplyNormal(a, b, result, flags)) [[likely]]
        return result;
    return detail::MultiplySpecial(a, b, flags);
}
inline Float80 Divide(Float80 a, Float80 b, unsigned& flags) noexcept
{
    Float80 result;
    if (detail::DivideNormal(a, b, result, flags)) [[likely]]
        return result;
    return detail::DivideSpecial(a, b, flags);
}
inline Float80 Negate(Float80 a) noexcept { return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ kFloat80SignBit)}; }
inline Float80 Abs(Float80 a) noexcept { return {a.significand, static_cast<std::uint16_t>(a.signExponent & ~kFloat80SignBit)}; }

namespace detail {
__extension__ typedef __int128 SignedKey;

// A normal value as an integer that orders like it: the magnitude's bits
// (exponent above significand), negated for a negative value. No compare
// of normals raises a flag.
inline SignedKey OrderKey(Float80 x) noexcept
{
    const SignedKey magnitude = static_cast<SignedKey>(x.signExponent & kFloat80MaxExponent) << 64 | x.significand;
    const SignedKey negative = -static_cast<SignedKey>(x.signExponent >> 15);
    return (magnitude ^ negative) - negative;
}
} // namespace detail

// a < b and a ≤ b; an unordered pair compares false and, as the x87's
// ordered compare does, raises the invalid flag. Inline for two normal
// values, the solver's every compare.
inline bool Less(Float80 a, Float80 b, unsigned& flags) noexcept
{
    if (detail::BothNormal(a, b)) [[likely]]
        return detail::OrderKey(a) < detail::OrderKey(b);
    return detail::LessSpecial(a, b, flags);
}
inline bool LessEqual(Float80 a, Float80 b, unsigned& flags) noexcept
{
    if (detail::BothNormal(a, b)) [[likely]]
        return detail::OrderKey(a) <= detail::OrderKey(b);
    return detail::LessEqualSpecial(a, b, flags);
}
// a == b, quiet: only a signalling not-a-number raises the invalid flag.
bool Equal(Float80 a, Float80 b, unsigned& flags) noexcept;

// Whether x is unordered with itself, as x != x is on the x87: a
// not-a-number, or an encoding the x87 does not support (those compare
// unordered, raising the invalid flag). Raises nothing.
inline bool IsUnordered(Float80 x) noexcept
{
    const unsigned exponent = x.signExponent & kFloat80MaxExponent;
    if (exponent == kFloat80MaxExponent)
        return x.significand != kFloat80IntegerBit; // all but infinity
    return exponent != 0 && !(x.significand & kFloat80IntegerBit); // unnormal
}

namespace detail {
Float80 FromDoubleSpecial(std::uint64_t bits, unsigned& flags) noexcept;
} // namespace detail

// The double, exactly (fld m64). Inline for normal doubles, so that the
// compiler folds the conversion of a constant.
inline Float80 FromDouble(double d, unsigned& flags) noexcept
{
    std::uint64_t bits; // std::bit_cast is missing from some standard libraries (Emscripten's)
    std::memcpy(&bits, &d, sizeof bits);
    const auto exponent = static_cast<unsigned>(bits >> 52) & 0x7FF;
    if (exponent - 1 < 0x7FE) [[likely]] // the fraction under the integer bit, the exponent rebiased
        return {kFloat80IntegerBit | bits << 11, static_cast<std::uint16_t>((bits >> 63) << 15 | (exponent + kFloat80Bias - 1023))};
    return detail::FromDoubleSpecial(bits, flags);
}
// Rounded to double, nearest-even, denormals included; beyond the double
// range overflow (fst m64). Inline for a normal value that gives a normal
// double whose rounding cannot carry it out of the range (double exponent
// 1 … 0x7FD before rounding), without a branch on the rounding.
inline double ToDouble(Float80 x, unsigned& flags) noexcept
{
    const auto exponent = static_cast<unsigned>((x.signExponent & kFloat80MaxExponent) - (kFloat80Bias - 1023));
    if (exponent - 1 < 0x7FDu && (x.significand & kFloat80IntegerBit)) [[likely]] {
        const std::uint64_t sign = static_cast<std::uint64_t>(x.signExponent >> 15) << 63;
        const std::uint64_t lost = x.significand & 0x7FF; // the 11 bits below the double's last
        flags |= static_cast<unsigned>(lost != 0) * kPrecisionFlag;
        // The integer bit adds one to the exponent field; a carry of the
        // rounding out of the fraction adds one more.
        std::uint64_t bits = sign | ((std::uint64_t{exponent - 1} << 52) + (x.significand >> 11));
        bits += (lost >> 10) & (((lost & 0x3FF) != 0) | ((x.significand >> 11) & 1));
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    return detail::ToDoubleSpecial(x, flags);
}
// A small integer, exactly.
Float80 FromInt(int i) noexcept;

namespace detail {
Float80 RoundToIntegerSpecial(Float80 x, unsigned& flags) noexcept;
} // namespace detail

// To an integer, nearest-even (frndint). Inline for 1 ≤ |x| < 2^63, normal:
// at least one integer bit and one fraction bit.
inline Float80 RoundToInteger(Float80 x, unsigned& flags) noexcept
{
    const unsigned exponent = (x.signExponent & kFloat80MaxExponent) - kFloat80Bias; // of the leading bit
    if (exponent < 63 && (x.significand >> 63)) [[likely]] {
        const unsigned fractionBits = 63 - exponent; // 1 … 63
        std::uint64_t integer = x.significand >> fractionBits;
        const std::uint64_t fraction = x.significand << (64 - fractionBits); // at the top
        // Up from one half on, back to even from exactly one half.
        integer = (integer + (fraction >> 63)) & ~static_cast<std::uint64_t>(fraction == kFloat80IntegerBit);
        flags |= static_cast<unsigned>(fraction != 0) * kPrecisionFlag;
        const int leading = __builtin_clzll(integer); // at least 1: integer ≥ 1
        return {integer << leading, static_cast<std::uint16_t>((x.signExponent & kFloat80SignBit) |
                                                               static_cast<unsigned>(kFloat80Bias + 63 - leading))};
    }
    return detail::RoundToIntegerSpecial(x, flags);
}
// x × 2^trunc(k) (fscale).
Float80 Scale(Float80 x, Float80 k, unsigned& flags) noexcept;
// The natural logarithm as the x87 would give it correctly rounded (fldln2;
// fyl2x): L log2 x, L = 0xB17217F7D1CF79AC × 2^-64 the x87's 64-bit ln 2,
// that exact value rounded once to nearest-even. (L exceeds ln 2 by 0.305 ×
// 2^-64 of itself: the result lies within 0.81 of a last place of ln x.) ln 1 = +0
// exactly; ln ±0 = −∞ with the zero-divide flag; ln +∞ = +∞; negative
// operands (−∞ and negative denormals included) and unsupported encodings
// are invalid; a not-a-number propagates. Otherwise the precision flag, and
// the denormal flag for a positive denormal operand.
Float80 Ln(Float80 x, unsigned& flags) noexcept;
// 2^x − 1 for |x| ≤ 1, correctly rounded to nearest-even (denormal results
// included, with the underflow flag where the rounded result is tiny). The
// precision flag always, even for the exact ±1 → 1, −0.5; the denormal flag
// for a denormal operand. ±0 stays itself without a flag; beyond ±1, where
// f2xm1 is undefined, x itself with the precision flag (what this x87
// gives); +∞ = +∞, −∞ = −1, both without a flag; unsupported encodings are
// invalid; a not-a-number propagates.
//
// Both give the same bits on every processor: integer code, a fast path
// whose error bound decides nearly every rounding, and a precise path for
// the rest (SoftLn.cpp, SoftExp2.cpp, SoftPrecise.h).
Float80 Exp2Minus1(Float80 x, unsigned& flags) noexcept;
// log2 e as the x87 loads it under rounding to nearest (fldl2e).
Float80 Log2E() noexcept;

} // namespace rendite::soft
