// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The natural logarithm in integer code: L log2 x, L = 0xB17217F7D1CF79AC ×
// 2^-64 the ln 2 that fldln2 loads, rounded once to nearest (see SoftExtended.h).
// A fast path computes it to about 90 bits with a known error bound; where
// that does not decide the rounding (the approximation lies within the bound
// of a midpoint, at worst about once in 2^25, beside 1 ± 2^-15), the precise
// path (SoftLnPrecise.cpp) decides it.
//
// x = m × 2^e with m in [1, 2). Two reductions take m to 1 + r2 near 1:
// i = m's first 7 bits after the point, rounded (0 … 128), c_i ≈ 1/(1 +
// i/128) in 64 bits from the table (c_0 = 1 − 2^-64, c_128 = 1/2) and r1 =
// c_i m − 1 exactly, |r1| ≤ 2^-8; then j = r1 × 2^14 rounded (−64 … 64), 1 +
// d_j ≈ 1/(1 + j/2^14) with 24 bits after the point, and r2 = (1 + d_j)(1 +
// r1) − 1, |r2| < 1.006 × 2^-15. With L/ln 2 = 1 + κ:
//
//     L log2 x = L e − (1 + κ) ln c_i − (1 + κ) ln(1 + d_j) + (1 + κ) ln(1 + r2),
//
// L e exact, the tables' terms from the tables, in 2^-112 units;
// ln(1 + r2) = r2 − r2²/2 + r2³ Q(r2), Q = 1/3 − r/4 + r²/5 − r³/6, in
// 2^-127 units (r2 and r2²/2 from r2's words, r2³ Q in 64-bit steps), κ
// times its first two terms. Its error before the one rounding is below
// 2^kTableErrorBit units of 2^-112, and its value above 2^-16 (where i is 0
// or 128, j = 0 and e + (i = 128) = 0, the path beside 1 takes it):
// tests/oracle/ln_bounds.py proves both over every (i, j) interval, its
// ends included, with every table entry, truncation and product at its
// worst, and the range of every word.
//
// Near 1 (m = 1 + r, e = 0, or m = 2 (1 + r), e = −1, |r| ≤ 2^-15, both ends
// included) the result is (1 + κ) r P(r), P = 1 − r/2 + r² (1/3 − r/4 +
// r²/5 − r³/6 + r⁴/7), r exact in 64 bits, P in 128 bits and its product
// with |r| shifted to its leading one first, so that 128 bits of it hold the
// result, with a relative error below 2^-kNearOneErrorBit (proved there
// too).
//
// ln 1 = +0 exactly. Other powers of two take the table path like any x
// (c_0 < 1: r2 ≠ 0); where L e lies within its bound of a midpoint, the
// precise path gives it exactly.

#include "extended/SoftExtended.h"
#include "extended/SoftOperand.h"
#include "extended/SoftPrecise.h"
#include "extended/SoftRound.h"
#include "extended/SoftTranscendentalTables.h"

namespace rendite::soft {
namespace {

using detail::U128;
__extension__ typedef __int128 I128;

constexpr std::uint64_t kFldln2 = 0xB17217F7D1CF79AC; // ln 2 rounded to 64 bits
static_assert(kFldln2 % 2 == 0);
// kLn2Excess (SoftTranscendentalTables.cpp), (L/ln 2 − 1) × 2^128, as a
// constant below 2^63; tests/oracle/ln_bounds.py holds it to its generator.
constexpr std::int64_t kLn2ExcessWord = 0x4E10A46D7BA45BF6;

constexpr std::int64_t Reciprocal(int k, int bits) { return static_cast<std::int64_t>(((U128{1} << bits) + k / 2) / k); }

inline I128 FromWords(const detail::Words128& w) noexcept { return static_cast<I128>((U128{w.high} << 64) | w.low); }

// x × y for signed 64-bit x and y, in one multiply: where x or y is a word
// of a 128-bit value, the compiler takes it for that whole value and
// multiplies both its words (an empty asm hides where they came from; no
// effect on the values, so every target gives the same bits).
inline I128 Product(std::int64_t x, std::int64_t y) noexcept
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__))
    asm("" : "+r"(x), "+r"(y));
#endif
    return static_cast<I128>(x) * y;
}

// ⌊q × r / 2^shift⌋ for 64-bit signed q and r.
inline std::int64_t MultiplyShifted(std::int64_t q, std::int64_t r, int shift) noexcept
{
    return static_cast<std::int64_t>(Product(q, r) >> shift);
}

// The table path's error, with the unit its rounding may take off a negative
// v: below 2^kTableErrorBit units of 2^-112, proved by
// tests/oracle/ln_bounds.py:344 (2^6.33 there).
constexpr int kTableErrorBit = 7;
// The path beside 1: relative error below 2^-kNearOneErrorBit, proved by
// tests/oracle/ln_bounds.py:353 (2^-92.41 there); a margin of that many
// units of the top 128 bits of the result (below 2^128), and four for their
// truncation (one unit, shifted by up to two bits to the top).
constexpr int kNearOneErrorBit = 92;
constexpr std::uint64_t kNearOneMargin = (std::uint64_t{1} << (128 - kNearOneErrorBit)) + 4;

// v × 2^-112 rounded to nearest, for an approximation v of an exact value
// that is never a midpoint, 2^96 ≤ |v| < 2^126, v's sign that of `sign` (0
// or all ones), if that decides the exact value's rounding: true, with
// `result` set; false where the bits below the 64-bit significand lie
// within 2^kTableErrorBit units of the midpoint. |v| is taken as v's ones'
// complement where v < 0, one unit short: |v| with that unit lies below
// 2^kTableErrorBit units of the exact value (the table path's, proved with
// its bound).
inline bool RoundIfDecided(I128 v, std::uint64_t sign, Float80& result) noexcept
{
    std::uint64_t high = static_cast<std::uint64_t>(v >> 64) ^ sign, low = static_cast<std::uint64_t>(v) ^ sign;
    const int leading = __builtin_clzll(high); // 2 … 31
    high = high << leading | low >> (64 - leading);
    low <<= leading;
    // Off the midpoint by 2^kTableErrorBit units or more (now that many
    // times 2^leading), more than the error: up exactly when above it.
    const auto offset = static_cast<std::int64_t>(low ^ (std::uint64_t{1} << 63)); // low − 2^63
    if (static_cast<std::uint64_t>((offset >> (kTableErrorBit + leading)) + 1) <= 1) [[unlikely]]
        return false;
    high += low >> 63;
    unsigned biased = 0x400E - static_cast<unsigned>(leading); // bit 127 − leading weighs 2^(15 − leading)
    if (high == 0) { // all ones carried out
        high = kFloat80IntegerBit;
        ++biased;
    }
    result = {high, static_cast<std::uint16_t>(biased | (sign & kFloat80SignBit))};
    return true;
}

// Beside 1 (m = 1 + r, e = 0, or m = 2(1 + r), e = −1, |r| ≤ 2^-15): (1 +
// κ) r P(r), r = ρ × 2^-64 exactly, |ρ| ≤ 2^49. Apart from the table path,
// which it would crowd.
[[gnu::noinline]] Float80 LnNearOne(detail::Unpacked x, unsigned& flags) noexcept
{
    const std::int64_t rho = x.exponent == 0 ? static_cast<std::int64_t>((x.significand - kFloat80IntegerBit) << 1)
                                             : static_cast<std::int64_t>(x.significand); // m/2 − 1 modulo 2^64
    if (rho == 0)
        return {0, 0}; // ln 1 = +0, exact
    flags |= kPrecisionFlag;
    std::int64_t q = Reciprocal(7, 63);
    q = -Reciprocal(6, 63) + MultiplyShifted(q, rho, 64);
    q = Reciprocal(5, 63) + MultiplyShifted(q, rho, 64);
    q = -Reciprocal(4, 63) + MultiplyShifted(q, rho, 64);
    q = Reciprocal(3, 63) + MultiplyShifted(q, rho, 64);
    // r² × 2^94 reaches 2^64 at |r| = 2^-15 (r = −2^-15, where j rounds to
    // 0): a 65-bit factor.
    const U128 square = static_cast<U128>(static_cast<I128>(rho) * rho); // r² × 2^128
    const U128 squareQ = ((square >> 34) * static_cast<std::uint64_t>(q)) >> 30;
    U128 p = (U128{1} << 127) - static_cast<U128>(static_cast<I128>(rho) << 62) + squareQ; // × 2^127
    p += (U128{static_cast<std::uint64_t>(p >> 64)} * detail::kLn2Excess) >> 64;         // × (1 + κ)
    // × |r| = n × 2^-(64 + leading), n's leading one at bit 63: the top 128
    // bits of the product (bit 127 weighing 2^-leading), floored, from two
    // products of n and p's words; their leading one at bit 125, 126 or 127.
    const bool negative = rho < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -rho : rho);
    const int leading = __builtin_clzll(magnitude);
    const std::uint64_t n = magnitude << leading;
    const U128 top = U128{static_cast<std::uint64_t>(p >> 64)} * n + ((U128{static_cast<std::uint64_t>(p)} * n) >> 64);
    std::uint64_t high = static_cast<std::uint64_t>(top >> 64), low = static_cast<std::uint64_t>(top);
    const int shift = __builtin_clzll(high); // 0 … 2
    high = high << shift | (low >> 1) >> (63 - shift); // two steps: neither count reaches 64
    low <<= shift;
    if (low - ((std::uint64_t{1} << 63) - kNearOneMargin) <= 2 * kNearOneMargin) [[unlikely]]
        return detail::LnPrecise(x, flags);
    high += low >> 63; // off the midpoint by more than the error: up exactly when above it
    unsigned biased = static_cast<unsigned>(kFloat80Bias - leading - shift);
    if (high == 0) { // all ones carried out
        high = kFloat80IntegerBit;
        ++biased;
    }
    return {high, static_cast<std::uint16_t>(biased | (negative ? kFloat80SignBit : 0u))};
}

[[gnu::always_inline]] inline Float80 LnOfPositive(detail::Unpacked x, unsigned& flags) noexcept
{
    const std::uint64_t m = x.significand; // m × 2^-63 in [1, 2)
    const auto i = static_cast<std::int64_t>(((m >> 55) + 1) >> 1) - 128; // m's fraction to 7 bits, rounded
    const std::int64_t e = x.exponent;
    const detail::LnEntry& first = detail::kLnFirst[i];
    // r1 = c m − 1, × 2^127 exactly (|r1| ≤ 2^-8).
    const U128 product = U128{first.reciprocal} * m;
    auto r1High = static_cast<std::int64_t>(static_cast<std::uint64_t>(product >> 64) - (std::uint64_t{1} << 63));
    auto r1Low = static_cast<std::uint64_t>(product);
    // (An empty asm keeps the compiler from going back to the product for
    // these words, which costs it a spill; no effect on the values.)
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__))
    asm("" : "+r"(r1High), "+r"(r1Low));
#endif
    const std::int64_t j = (r1High + (std::int64_t{1} << 48)) >> 49; // r1 × 2^14, rounded
    if (((i + 128 * e) | j) == 0) [[unlikely]] // i = 0, e = 0 or i = 128, e = −1: beside 1
        return LnNearOne(x, flags);
    flags |= kPrecisionFlag;

    const detail::LnSecondEntry& second = detail::kLnSecond[j + 64];
    const std::int64_t d = second.d;
    // r2 = r1 + d + d r1, × 2^127: d in r1's high word, d r1 from that word
    // and the top 40 bits of the low one, each one multiply.
    const I128 r2 = static_cast<I128>((U128{static_cast<std::uint64_t>(r1High + d * (std::int64_t{1} << 39))} << 64) | r1Low) +
                    (Product(r1High, d) << 40) + static_cast<std::int64_t>(r1Low >> 24) * d;

    // ln(1 + r2) = r2 − r2²/2 + r2³ Q(r2), Q = 1/3 − r/4 + r²/5 − r³/6:
    // r2²/2 × 2^127 = r2² × 2^126 from the words of r2 (the square of the
    // low one below one unit).
    const auto rh = static_cast<std::int64_t>(r2 >> 64); // r2 × 2^63, floored
    const auto rl = static_cast<std::int64_t>(static_cast<std::uint64_t>(r2) >> 1);
    const I128 square = Product(rh, rh) + (Product(rh, rl) >> 62);
    // Q × 2^63 by Horner in r2 × 2^64, floored.
    const auto rx = static_cast<std::int64_t>(r2 >> 63);
    std::int64_t q = -Reciprocal(6, 63);
    q = Reciprocal(5, 63) + MultiplyShifted(q, rx, 64);
    q = -Reciprocal(4, 63) + MultiplyShifted(q, rx, 64);
    q = Reciprocal(3, 63) + MultiplyShifted(q, rx, 64);
    const auto r77 = static_cast<std::int64_t>(r2 >> 50); // r2 × 2^77, floored
    const std::int64_t cube = MultiplyShifted(static_cast<std::int64_t>(square >> 34), r77, 62); // r2³ × 2^107
    // × (1 + κ), the excess from the first two terms (κ r2³ Q is below 2^-112).
    const I128 w = r2 - square;
    const I128 p = w + (Product(static_cast<std::int64_t>(w >> 64), kLn2ExcessWord) >> 64) + (Product(cube, q) >> 43);
    // + L e and the tables' (1 + κ) logarithms, × 2^112: L × 2^63 (fldln2's
    // last bit is 0) a signed 64-bit factor.
    const I128 a = (Product(static_cast<std::int64_t>(kFldln2 >> 1), e) << 49) + FromWords(first.minusLn) +
                   FromWords(second.minusLn);
    Float80 result;
    // The sign of v is that of ln x: negative exactly where x < 1, e < 0.
    if (RoundIfDecided(a + (p >> 15), static_cast<std::uint64_t>(e >> 63), result)) [[likely]]
        return result;
    return detail::LnPrecise(x, flags);
}

// A positive finite x by the fast path, or (with `Reference`) always by the
// precise one.
template <bool Reference>
Float80 Positive(detail::Unpacked x, unsigned& flags) noexcept
{
    if (Reference && !(x.exponent == 0 && x.significand == kFloat80IntegerBit))
        return detail::LnPrecise(x, flags);
    return LnOfPositive(x, flags);
}

template <bool Reference>
Float80 LnOf(Float80 x, unsigned& flags) noexcept
{
    if (!Reference && detail::IsNormal(x) && !detail::IsNegative(x)) [[likely]] // the common case first
        return LnOfPositive({false, detail::BiasedExponent(x) - kFloat80Bias, x.significand}, flags);
    using detail::Kind;
    const Kind kind = detail::Classify(x);
    const bool negative = detail::IsNegative(x);
    switch (kind) {
    case Kind::Normal:
        if (negative)
            return detail::InvalidOperation(flags);
        return Positive<Reference>(detail::Unpack(x), flags);
    case Kind::Denormal:
        // A negative denormal is invalid before it is a denormal operand.
        if (negative)
            return detail::InvalidOperation(flags);
        flags |= kDenormalFlag;
        return Positive<Reference>(detail::Unpack(x), flags);
    case Kind::Zero:
        flags |= kZeroDivideFlag;
        return detail::Infinity(true);
    case Kind::Infinity:
        return negative ? detail::InvalidOperation(flags) : x;
    case Kind::QuietNaN:
    case Kind::SignallingNaN: // made quiet, the signalling one invalid
        return detail::PropagateNaN(x, kind, x, Kind::Zero, flags);
    case Kind::Unsupported:
        break;
    }
    return detail::InvalidOperation(flags);
}

} // namespace

Float80 Ln(Float80 x, unsigned& flags) noexcept { return LnOf<false>(x, flags); }
Float80 LnReference(Float80 x, unsigned& flags) noexcept { return LnOf<true>(x, flags); }

} // namespace rendite::soft
