#pragma once

#include "extended/Float80.h"

#include <cstdint>
#include <cstring>

// The x87's extended arithmetic in integer code, for processors without an
// x87: every operation gives the bits the x87 gives under the program's
// control word (64-bit precision, rounding to nearest, every exception
// masked), and ORs into `flags` the exception flags the x87 would raise,
// with the x87's bit values (kInvalidFlag … kPrecisionFlag in
// FloatEnvironment.h). Operands that are not-a-numbers propagate as on the
// x87: the one with the larger significand, made quiet; an invalid operation
// gives the x87's default not-a-number (sign set, significand
// 0xC000000000000000). Operands the x87 does not support (unnormals,
// pseudo-infinities, pseudo-not-a-numbers) are invalid operations.

namespace rendite::soft {

Float80 Add(Float80 a, Float80 b, unsigned& flags) noexcept;
Float80 Subtract(Float80 a, Float80 b, unsigned& flags) noexcept;
Float80 Multiply(Float80 a, Float80 b, unsigned& flags) noexcept;
Float80 Divide(Float80 a, Float80 b, unsigned& flags) noexcept;
inline Float80 Negate(Float80 a) noexcept { return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ kFloat80SignBit)}; }
inline Float80 Abs(Float80 a) noexcept { return {a.significand, static_cast<std::uint16_t>(a.signExponent & ~kFloat80SignBit)}; }

// a < b and a ≤ b; an unordered pair compares false and, as the x87's
// ordered compare does, raises the invalid flag.
bool Less(Float80 a, Float80 b, unsigned& flags) noexcept;
bool LessEqual(Float80 a, Float80 b, unsigned& flags) noexcept;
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
// range overflow (fst m64).
double ToDouble(Float80 x, unsigned& flags) noexcept;
// A small integer, exactly.
Float80 FromInt(int i) noexcept;

// To an integer, nearest-even (frndint).
Float80 RoundToInteger(Float80 x, unsigned& flags) noexcept;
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
