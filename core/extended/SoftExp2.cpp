// 2^x − 1 in integer code, as f2xm1 gives it for |x| ≤ 1.
//
// With k = x × 128 rounded (−128 … 128) and y = x − k/128 (exact, |y| ≤
// 2^-8), and T_k = 2^(k/128) − 1 from the table:
//
//     2^x − 1 = T_k + 2^(k/128) (2^y − 1),   2^y − 1 = z Q(z), z = y ln 2,
//
// Q(z) = (e^z − 1)/z to z^11 in 1.127-bit fixed point. For |x| < 2^-8 (k =
// 0, denormals included) the result is z Q(z) itself, z kept as a 128-bit
// significand with its own exponent, so tiny x keep their full relative
// precision. Error bound (relative, before the one rounding): z 2^-127; Q:
// 8 fixed-point steps of ≤ 2^-127 truncation and ≤ 2^-128 coefficient
// rounding damped by |z| < 2^-8.5, the 4 innermost in 64 bits (≤ 2^-62,
// damped by z^8 ≤ 2^-68), the tail ≤ 2^-134: |δQ| < 2^-126, so z Q(z) is
// within 2^-125.4. Where a table term enters, T_k is within 2^-192,
// 2^(k/128) (from T_k) within 2^-126, and 2^(k/128)(2^y − 1) < 2^-7.5 is
// within 2^-132.9 absolute, against a result of at least 2^-8.6: below
// 2^-124 relative, under 2^-60 of the result's last place. So the rounding
// is the correct one unless the exact value lies that close to a midpoint.
//
// Outside [−1, 1] f2xm1 is undefined; this x87 (measured) gives x itself
// with the precision flag, and so does this function: 2^x − 1 for |x| ≤ 1,
// +∞ for +∞, −1 for −∞ (both without a flag).

#include "extended/SoftFloat.h"
#include "extended/SoftOperand.h"
#include "extended/SoftTranscendentalTables.h"
#include "extended/SoftWide.h"

#include <array>

namespace rendite::soft {
namespace {

using detail::U128;
using detail::U256;

constexpr int kDegree = 11;   // of Q(z)
constexpr int kNarrowFrom = 8; // Q's coefficients from z^8 on in 64 bits

constexpr U128 Factorial(int n) { return n <= 1 ? 1 : static_cast<U128>(n) * Factorial(n - 1); }

// 1/(k + 1)! in 1.127 and in 1.63 fixed point.
constexpr std::array<U128, kDegree + 1> kWide = [] {
    std::array<U128, kDegree + 1> a{};
    for (int k = 0; k <= kDegree; ++k)
        a[k] = detail::RoundedQuotient(127, Factorial(k + 1));
    return a;
}();
constexpr std::array<std::uint64_t, kDegree + 1> kNarrow = [] {
    std::array<std::uint64_t, kDegree + 1> a{};
    for (int k = 0; k <= kDegree; ++k)
        a[k] = static_cast<std::uint64_t>(detail::RoundedQuotient(63, Factorial(k + 1)));
    return a;
}();

// ln 2 × 2^128, rounded.
U128 Ln2Wide() noexcept
{
    const detail::Words192& w = detail::kLn2;
    return ((U128{w.high} << 64) | w.middle) + (w.low >> 63);
}

// (e^z − 1)/z = Σ z^k/(k + 1)! in 1.127 fixed point, for |z| = magnitude ×
// 2^-128 < 2^-8.5. Every partial sum of the Horner scheme stays positive.
U128 ExpSeries(U128 magnitude, bool zNegative) noexcept
{
    const bool add = !zNegative;
    const std::uint64_t narrow = static_cast<std::uint64_t>(magnitude >> 56); // |z| × 2^72
    std::uint64_t q = kNarrow[kDegree];
    for (int k = kDegree - 1; k >= kNarrowFrom; --k) {
        const auto t = static_cast<std::uint64_t>((U128{q} * narrow) >> 72);
        q = add ? kNarrow[k] + t : kNarrow[k] - t;
    }
    U128 wide = U128{q} << 64;
    for (int k = kNarrowFrom - 1; k >= 0; --k) {
        const U128 t = detail::MultiplyHigh(wide, magnitude);
        wide = add ? kWide[k] + t : kWide[k] - t;
    }
    return wide;
}

// |2^y − 1| = result × 2^-scale for y = ±significand × 2^(exponent − 127),
// the significand's leading one at bit 127, |y| ≤ 2^-8.
struct Scaled {
    U256 value;
    int scale;
};

Scaled Exp2MinusOneSmall(U128 significand, int exponent, bool negative) noexcept
{
    // z = y ln 2 as a 128-bit significand with its leading one at bit 127:
    // |z| = zSignificand × 2^(zExponent − 127).
    const U256 product = detail::Multiply(significand, Ln2Wide());
    U128 zSignificand = product.high;
    int zExponent = exponent;
    if (!(zSignificand >> 127)) {
        zSignificand = (product.high << 1) | (product.low >> 127);
        --zExponent;
    }
    // |z| × 2^128 in fixed point (zExponent ≤ −9).
    const int shift = -(zExponent + 1);
    const U128 zFixed = shift < 128 ? zSignificand >> shift : 0;
    // |z Q(z)| = zSignificand Q × 2^(zExponent − 127 − 127).
    return {detail::Multiply(zSignificand, ExpSeries(zFixed, negative)), 254 - zExponent};
}

Float80 Exp2MinusOneFinite(detail::Unpacked x, unsigned& flags) noexcept
{
    flags |= kPrecisionFlag; // even where the result is exact (±1), as the x87 does
    if (x.exponent <= -9) {
        const Scaled e = Exp2MinusOneSmall(U128{x.significand} << 64, x.exponent, x.negative);
        return detail::RoundFixed(x.negative, e.value, e.scale, flags);
    }
    // |x| × 2^127, exact: x's last bit weighs at least 2^-71.
    const U128 magnitude = U128{x.significand} << (x.exponent + 64);
    const int k = static_cast<int>((magnitude + (U128{1} << 119)) >> 120); // 1 … 128
    const U128 kMagnitude = U128{static_cast<std::uint64_t>(k)} << 120;
    // y = x − ±k/128, its sign against x's where |x| < k/128.
    const bool yFlipped = magnitude < kMagnitude;
    const U128 yMagnitude = yFlipped ? kMagnitude - magnitude : magnitude - kMagnitude;
    const bool yNegative = x.negative != yFlipped;

    const detail::Words192& t = detail::kExp2Table[128 + (x.negative ? -k : k)];
    U256 result = detail::FromWords(t); // |T_k| × 2^191, of x's sign
    if (yMagnitude != 0) {
        const int leading = detail::CountLeadingZeros128(yMagnitude);
        const Scaled e = Exp2MinusOneSmall(yMagnitude << leading, -leading, yNegative);
        // 2^(k/128) × 2^126 from T_k, then 2^(k/128) |2^y − 1| in 2^-191 units.
        const U128 tTop = ((U128{t.high} << 64) | t.middle) >> 1;
        const U128 power = x.negative ? (U128{1} << 126) - tTop : (U128{1} << 126) + tTop;
        const detail::Normalized n = detail::Normalize(e.value);
        // n.top × 2^(n.shift − e.scale) × power × 2^-126
        const U256 w = detail::ShiftRight(detail::Multiply(n.top, power), e.scale - n.shift + 126 - 191);
        result = yNegative == x.negative ? detail::Add(result, w) : detail::Subtract(result, w);
    }
    return detail::RoundFixed(x.negative, result, 191, flags);
}

} // namespace

Float80 Exp2Minus1(Float80 x, unsigned& flags) noexcept
{
    using detail::Kind;
    switch (detail::Classify(x)) {
    case Kind::Normal:
        if (detail::BiasedExponent(x) > kFloat80Bias
            || (detail::BiasedExponent(x) == kFloat80Bias && x.significand != kFloat80IntegerBit)) {
            flags |= kPrecisionFlag; // |x| > 1: x itself
            return x;
        }
        return Exp2MinusOneFinite(detail::Unpack(x), flags);
    case Kind::Denormal:
        flags |= kDenormalFlag;
        return Exp2MinusOneFinite(detail::Unpack(x), flags);
    case Kind::Zero:
        return x;
    case Kind::Infinity:
        return detail::IsNegative(x) ? Float80{kFloat80IntegerBit, kFloat80Bias | kFloat80SignBit} : x;
    case Kind::QuietNaN:
        return x;
    case Kind::SignallingNaN:
        flags |= kInvalidFlag;
        return detail::Quiet(x);
    case Kind::Unsupported:
        break;
    }
    return detail::InvalidOperation(flags);
}

} // namespace rendite::soft
