// 2^x − 1 in integer code for |x| ≤ 1, correctly rounded (see SoftFloat.h).
// A fast path computes it to about 90 bits with a proved error bound; where
// that does not decide the rounding (the approximation lies within the bound
// of a midpoint: about once in 2^17 at worst, near |x| = 2^-8), the precise
// path (SoftExp2Precise.cpp) decides it. The bounds are proved in
// tests/oracle/exp2m1_bounds.sollya; the ctest oracle.exp2m1-bounds holds
// the constants below against it, and against the lines they name.
//
// For 2^-8 ≤ |x| ≤ 1: x × 2^71 = k × 2^63 + Y exactly (x's last bit weighs
// at least 2^-71), k = x × 256 rounded (−256 … 256), y = Y × 2^-71 in
// [−2^-9, 2^-9), u = |y|, s its sign; with A = 2^(k/256) and T = A − 1,
// A ln 2 and A (ln 2)²/2 from the table (SoftExp2Tables.cpp)
//
//     2^x − 1 = T + A (2^y − 1)
//             = T + s (u (A c_0 + s A c_1 u) + A u³ S),
//     S = (c_2 + c_4 u² + c_6 u⁴) + s u (c_3 + c_5 u² + c_7 u⁴),
//
// c_n = (ln 2)^(n+1)/(n+1)!. T and u (A c_0 + s A c_1 u) in 128 bits (2^-126
// units), S and A u³ in 64-bit steps, side by side: the longest chain of
// products is u² → u⁴ → S → A u³ S. Every product truncates.
// For |x| < 2^-8 (denormals included) the result is y P(y), y = x, P = Σ c_n
// y^n to y^10 (to y² for |x| < 2^-32) by Horner's scheme, each step a product
// by x's 64-bit significand alone: tiny x keep their full relative precision.
//
// Outside [−1, 1] f2xm1 is undefined; this x87 (measured) gives x itself
// with the precision flag, and so does this function: 2^x − 1 for |x| ≤ 1,
// +∞ for +∞, −1 for −∞ (both without a flag).

#include "extended/SoftFloat.h"
#include "extended/SoftOperand.h"
#include "extended/SoftPrecise.h"
#include "extended/SoftExp2Tables.h"
#include "extended/SoftWide.h"

namespace rendite::soft {
namespace {

using detail::U128;
using detail::U256;
__extension__ typedef __int128 I128;

// The reduction and the paths (read by tests/oracle/mpfr_boundaries.py too).
constexpr int kTableSteps = 256;          // k/256
constexpr int kTinyExponent = -8;         // the series below 2^-8
constexpr int kShortSeriesExponent = -32; // P to y² below 2^-32
static_assert(sizeof detail::kExp2Table / sizeof detail::kExp2Table[0] == 2 * kTableSteps + 1);

// The fast paths' error bounds, as powers of two, proved at the lines named
// (below 2^-90.38, 2^-92.98 and, below 2^-32, 2^-102.17).
constexpr int kTableErrorBit = -90; // absolute, |x| ≥ 2^-8: exp2m1_bounds.sollya line 48
constexpr int kTinyErrorBit = -92;  // relative, |x| < 2^-8: exp2m1_bounds.sollya line 71 (and 78)

constexpr int kNarrowFrom = 3; // P's coefficients from y^3 on in 64 bits
constexpr int kDegree = kNarrowFrom + static_cast<int>(sizeof detail::kExp2Narrow / sizeof detail::kExp2Narrow[0]) - 1;
static_assert(kDegree == 10 && sizeof detail::kExp2Wide / sizeof detail::kExp2Wide[0] == kNarrowFrom);

inline U128 Wide(const detail::Words128& c) noexcept { return (U128{c.high} << 64) | c.low; }

// ⌊q × y / 2^64⌋ but for the low product's carry (q < 2^128, y < 2^64).
inline U128 MultiplyShifted(U128 q, std::uint64_t y) noexcept
{
    return U128{detail::High64(q)} * y + detail::High64(U128{detail::Low64(q)} * y);
}

// v >> n, 0 for n ≥ 128.
inline U128 ShiftRight(U128 v, int n) noexcept { return n < 128 ? v >> n : 0; }

// P(y) = (2^y − 1)/y = Σ c_n y^n to y^Degree in 0.128 fixed point, for |y|
// = Y × 2^-shift < 2^-8, shift ≥ 72. Every partial sum of the Horner scheme,
// q_n = c_n ± |y| q_(n+1), stays positive, below 1, and below 2^-6 in the
// narrow part.
template <int Degree>
U128 Exp2Series(std::uint64_t y, int shift, bool yNegative) noexcept
{
    static_assert(Degree >= kNarrowFrom - 1 && Degree <= kDegree);
    const std::uint64_t negate = 0 - static_cast<std::uint64_t>(yNegative); // c ± t as c + (t ^ m) − m
    const U128 wideNegate = U128{0} - yNegative;
    U128 wide = Wide(detail::kExp2Wide[kNarrowFrom - 1]);
    if constexpr (Degree >= kNarrowFrom) {
        std::uint64_t q = detail::kExp2Narrow[Degree - kNarrowFrom]; // 2^-70 units
#pragma GCC unroll 8
        for (int n = Degree - 1; n >= kNarrowFrom; --n) {
            const auto t = static_cast<std::uint64_t>(ShiftRight(U128{q} * y, shift));
            q = detail::kExp2Narrow[n - kNarrowFrom] + ((t ^ negate) - negate);
        }
        // q_2 = c_2 ± q_3 Y 2^-shift, in 2^-128 units: q_3 Y is in 2^-(70 + shift).
        const U128 t = ShiftRight(U128{q} * y, shift - 58);
        wide += (t ^ wideNegate) - wideNegate;
    }
#pragma GCC unroll 2
    for (int n = kNarrowFrom - 2; n >= 0; --n) {
        const U128 t = ShiftRight(MultiplyShifted(wide, y), shift - 64);
        wide = Wide(detail::kExp2Wide[n]) + ((t ^ wideNegate) - wideNegate);
    }
    return wide;
}

// Relative error below 2^kTinyErrorBit, in units of the top 128 bits (and one for their truncation).
constexpr std::uint64_t kTinyMargin = (std::uint64_t{1} << (128 + kTinyErrorBit)) + 1;

// 2^x − 1 for |x| < 2^-8 (see above); out of line, so that the common
// operands' path keeps a small frame.
[[gnu::noinline]] Float80 Exp2MinusOneTiny(detail::Unpacked x, unsigned& flags) noexcept
{
    // |y P(y)| = significand × P × 2^-(shift + 128), exactly.
    const int shift = 63 - x.exponent;
    // Below 2^-32, c_3 y³ and the rest stay below 2^-102.7: P to y² suffices.
    const U128 p = x.exponent < kShortSeriesExponent ? Exp2Series<kNarrowFrom - 1>(x.significand, shift, x.negative)
                                     : Exp2Series<kDegree>(x.significand, shift, x.negative);
    const U128 low = U128{detail::Low64(p)} * x.significand;
    const U128 high = U128{detail::High64(p)} * x.significand + detail::High64(low);
    const U256 product = {detail::High64(high), (high << 64) | detail::Low64(low)};
    Float80 result;
    if (detail::RoundFixedIfDecided(x.negative, product, 128 + shift, kTinyMargin, result, flags)) [[likely]]
        return result;
    return detail::Exp2Minus1Precise(x, flags);
}

// ⌊a × b / 2^shift⌋, for products whose quotient fits 64 bits.
inline std::uint64_t High(std::uint64_t a, std::uint64_t b, int shift) noexcept
{
    return static_cast<std::uint64_t>((U128{a} * b) >> shift);
}

[[gnu::always_inline]] inline Float80 Exp2MinusOneFinite(detail::Unpacked x, unsigned& flags) noexcept
{
    flags |= kPrecisionFlag; // even where the result is exact (±1), as the x87 does
    if (x.exponent < kTinyExponent)
        return Exp2MinusOneTiny(x, flags);
    // |x| × 2^71 = j × 2^63 + Y exactly, j = |x| × 256 rounded (1 … 256),
    // in 64-bit words: Y lies in [−2^62, 2^62), what the top bits are is j.
    const int shift = 54 - x.exponent;
    const std::uint64_t j = ((x.significand >> 1) + (std::uint64_t{1} << (shift - 1))) >> shift;
    const auto yMagnitude = static_cast<std::int64_t>((x.significand << (x.exponent + 8)) - (j << 63));
    // k = ±j, y = ±Y × 2^-71 with x's sign; masks rather than branches: the
    // signs are as unpredictable as the operands.
    const std::uint64_t xSign = 0 - static_cast<std::uint64_t>(x.negative);
    const int k = static_cast<int>(static_cast<std::int64_t>((j ^ xSign) - xSign));
    const std::uint64_t ySign = 0 - static_cast<std::uint64_t>(yMagnitude < 0);
    const std::uint64_t sign = xSign ^ ySign; // all ones for y < 0
    const std::uint64_t u = (static_cast<std::uint64_t>(yMagnitude) ^ ySign) - ySign; // u × 2^71 ≤ 2^62

    const detail::Exp2Entry& e = detail::kExp2Table[kTableSteps + k];
    const U128 t = Wide(e.t);
    // The powers of u: u² × 2^142 exactly, then u² × 2^80, u⁴ × 2^96, u³ × 2^90.
    const U128 square = U128{u} * u;
    const auto u2 = static_cast<std::uint64_t>(square >> 62);
    const std::uint64_t u4 = High(u2, u2, 64);
    const std::uint64_t u3 = High(u2, u, 61);
    // S × 2^68: c_2 + c_4 u² + c_6 u⁴ (× 2^68) ± u (c_3 + c_5 u² + c_7 u⁴) (× 2^70).
    const std::uint64_t* c = detail::kExp2Fraction;
    const std::uint64_t even = c[0] + High(c[2], u2, 85) + High(c[4], u4, 107);
    const std::uint64_t odd = c[1] + High(c[3], u2, 86) + High(c[5], u4, 109);
    const std::uint64_t uOdd = High(u, odd, 73);
    const std::uint64_t series = even + ((uOdd ^ sign) - sign);
    // A × 2^62 from T, A u³ × 2^89, A u³ S × 2^126.
    const auto a = static_cast<std::uint64_t>(((U128{1} << 126) + t) >> 64);
    const std::uint64_t au3 = High(a, u3, 63);
    const U128 rest = (U128{au3} * series) >> 31;
    // A c_0 y + A c_1 y² = s u (A ln 2 + s A c_1 u), in 2^-126 units.
    const U128 cw = Wide(e.c);
    const U128 cu = (U128{detail::High64(cw)} * u + detail::High64(U128{detail::Low64(cw)} * u)) >> 9;
    const U128 wideSign = U128{0} - (sign & 1);
    const U128 v = Wide(e.b) + ((cu ^ wideSign) - wideSign);
    const U128 linear = (U128{detail::High64(v)} * u + detail::High64(U128{detail::Low64(v)} * u)) >> 7;
    U128 sum = t + (((linear + rest) ^ wideSign) - wideSign);
    const auto sumSign = static_cast<U128>(static_cast<I128>(sum) >> 127);
    const bool negative = sum >> 127;
    sum = (sum ^ sumSign) - sumSign;
    // Within 2^kTableErrorBit (absolute): the bits below the significand decide
    // unless they lie that close to a midpoint.
    Float80 result;
    if (detail::RoundIfDecided(negative, sum, 126, 126 + kTableErrorBit, result)) [[likely]]
        return result;
    return detail::Exp2Minus1Precise(x, flags);
}

// 2^x − 1, for a finite x ≠ 0 with |x| ≤ 1 by the fast path or (with
// `Reference`) always by the precise one.
template <bool Reference>
Float80 Finite(detail::Unpacked x, unsigned& flags) noexcept
{
    if (Reference)
        return detail::Exp2Minus1Precise(x, flags);
    return Exp2MinusOneFinite(x, flags);
}

// Every operand but a normal one below 1 in magnitude; out of line, so that
// the common operands' path keeps a small frame.
template <bool Reference>
[[gnu::noinline]] Float80 Exp2Minus1Other(Float80 x, unsigned& flags) noexcept
{
    using detail::Kind;
    switch (detail::Classify(x)) {
    case Kind::Normal:
        if (detail::BiasedExponent(x) > kFloat80Bias
            || (detail::BiasedExponent(x) == kFloat80Bias && x.significand != kFloat80IntegerBit)) {
            flags |= kPrecisionFlag; // |x| > 1: x itself
            return x;
        }
        return Finite<Reference>(detail::Unpack(x), flags);
    case Kind::Denormal:
        flags |= kDenormalFlag;
        return Finite<Reference>(detail::Unpack(x), flags);
    case Kind::Zero:
        return x;
    case Kind::Infinity:
        return detail::IsNegative(x) ? Float80{kFloat80IntegerBit, kFloat80Bias | kFloat80SignBit} : x;
    case Kind::QuietNaN:
    case Kind::SignallingNaN: // made quiet, the signalling one invalid
        return detail::PropagateNaN(x, detail::Classify(x), x, Kind::Zero, flags);
    case Kind::Unsupported:
        break;
    }
    return detail::InvalidOperation(flags);
}

template <bool Reference>
Float80 Exp2Minus1Of(Float80 x, unsigned& flags) noexcept
{
    const int exponent = detail::BiasedExponent(x) - kFloat80Bias;
    if (!Reference && detail::IsNormal(x) && exponent < 0) [[likely]] // |x| < 1, the common case first
        return Exp2MinusOneFinite({detail::IsNegative(x), exponent, x.significand}, flags);
    return Exp2Minus1Other<Reference>(x, flags);
}

} // namespace

Float80 Exp2Minus1(Float80 x, unsigned& flags) noexcept { return Exp2Minus1Of<false>(x, flags); }
Float80 Exp2Minus1Reference(Float80 x, unsigned& flags) noexcept { return Exp2Minus1Of<true>(x, flags); }

} // namespace rendite::soft
