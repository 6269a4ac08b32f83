// The natural logarithm in integer code, as fldln2; fxch; fyl2x gives it.
//
// x = m × 2^e with m in [1, 2). With i = m's first 7 bits after the point,
// rounded (0 … 128), and c_i ≈ 1/(1 + i/128) from the table:
//
//     ln x = e ln 2 − ln c_i + ln(1 + r),   r = c_i m − 1 exactly, |r| < 2^-8.
//
// i = 0 takes c = 1 and i = 128 takes c = 1/2 as e + 1, so that near x = 1
// nothing cancels: the result is ln(1 + r) = r P(r) with r exact. P(r) =
// ln(1 + r)/r is its series to r^15, in 1.127-bit fixed point; the sum in
// 2^-192 units. Error bound (absolute, before the one rounding):
//   P: 9 fixed-point steps of ≤ 2^-127 truncation and ≤ 2^-128 coefficient
//      rounding, each damped by |r| ≤ 2^-8 afterwards; the 7 innermost steps
//      in 64 bits (≤ 2^-62 each, damped by r^9 ≤ 2^-72); the series' tail
//      ≤ 2^-128/17: in all |δP| < 2^-126;
//   ln(1 + r) = r P: |r| 2^-126 + 2^-192; −ln c_i and ln 2: 2^-193 each,
//   |e| ≤ 16446 times for e ln 2.
// The result is at least 2^-9 in size where a table term enters and |r| ≤
// 2^-8, so the relative error stays below 2^-124.9 (near 1: 2^-126), under
// 2^-60 of the result's last place: the rounding is the correct one unless
// the exact value lies that close to the midpoint between two extended
// values.
//
// fldln2 loads ln 2 rounded to 64 bits, L = ln 2 (1 + 0.305 × 2^-64), and
// fyl2x multiplies log2 x by that: the value rounded is L log2 x = ln x (1 +
// δ), a fixed 0.15 to 0.3 of a last place above ln x, which decides the
// rounding of about one result in five. So the sum is scaled by 1 + δ (δ to
// 62 bits, adding under 2^-127 relative) before it is rounded; the result is
// then within 0.81 of a last place of ln x itself.

#include "extended/SoftFloat.h"
#include "extended/SoftOperand.h"
#include "extended/SoftPrecise.h"
#include "extended/SoftTranscendentalTables.h"
#include "extended/SoftWide.h"

#include <array>

namespace rendite::soft {
namespace {

using detail::U128;
using detail::U256;

constexpr std::uint64_t kFldln2 = 0xB17217F7D1CF79AC; // ln 2 rounded to 64 bits
constexpr int kDegree = 15;  // of P(r)
constexpr int kNarrowFrom = 9; // P's coefficients from r^9 on in 64 bits

// 1/(k + 1) in 1.127 and in 1.63 fixed point.
constexpr std::array<U128, kDegree + 1> kWide = [] {
    std::array<U128, kDegree + 1> a{};
    for (int k = 0; k <= kDegree; ++k)
        a[k] = detail::RoundedQuotient(127, static_cast<U128>(k + 1));
    return a;
}();
constexpr std::array<std::uint64_t, kDegree + 1> kNarrow = [] {
    std::array<std::uint64_t, kDegree + 1> a{};
    for (int k = 0; k <= kDegree; ++k)
        a[k] = static_cast<std::uint64_t>(detail::RoundedQuotient(63, static_cast<U128>(k + 1)));
    return a;
}();

// ln(1 + r)/r = Σ (−r)^k/(k + 1) in 1.127 fixed point, for |r| = magnitude
// × 2^-128 < 2^-8. Every partial sum of the Horner scheme stays positive.
U128 LogSeries(U128 magnitude, bool rNegative) noexcept
{
    const bool add = rNegative; // −r ≥ 0: every term adds
    const std::uint64_t narrow = static_cast<std::uint64_t>(magnitude >> 56); // |r| × 2^72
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

// Within 2^-124 of the exact value, relative (see above).
constexpr std::uint64_t kMargin = (std::uint64_t{1} << (128 - 124)) + 1;

// ±v × 2^-scale × (1 + δ), rounded, where that decides the rounding;
// otherwise the precise path's result.
Float80 Round(bool negative, U256 v, int scale, detail::Unpacked x, unsigned& flags) noexcept
{
    Float80 result;
    if (detail::RoundFixedIfDecided(negative, detail::AddScaled(v, detail::kLn2Excess), scale, kMargin, result, flags))
        [[likely]]
        return result;
    return detail::LnPrecise(x, flags);
}

Float80 LnOfPositive(detail::Unpacked x, unsigned& flags) noexcept
{
    const std::uint64_t m = x.significand; // m × 2^-63 in [1, 2)
    const std::uint64_t fraction = m - kFloat80IntegerBit;
    const int i = static_cast<int>((fraction + (std::uint64_t{1} << 55)) >> 56);
    int e = x.exponent;

    U128 r;           // |r| × 2^128
    bool rNegative;
    if (i == 0) {
        if (fraction == 0) {
            if (e == 0)
                return {0, 0}; // ln 1, exact
            // A power of two: L log2 x = L e exactly.
            flags |= kPrecisionFlag;
            const U128 le = U128{kFldln2} * static_cast<unsigned>(e < 0 ? -e : e);
            return detail::RoundFixed(e < 0, {0, le}, 64, flags);
        }
        r = U128{fraction} << 65;
        rNegative = false;
    } else if (i == 128) {
        ++e;
        r = U128{0 - m} << 64; // 1 − m/2
        rNegative = true;
    } else {
        const U128 product = U128{detail::kLnTable[i].reciprocal} * m; // c m × 2^127
        const U128 one = U128{1} << 127;
        rNegative = product < one;
        r = (rNegative ? one - product : product - one) << 1;
    }
    flags |= kPrecisionFlag;

    const U256 lnOnePlusR = detail::Multiply(r, LogSeries(r, rNegative)); // |ln(1 + r)| × 2^255
    const bool table = i != 0 && i != 128;
    if (e == 0 && !table)
        return Round(rNegative, lnOnePlusR, 255, x, flags);

    // s = −ln c + ln(1 + r) in 2^-192 units; where −ln c enters it is above
    // 2^-7 and outweighs |ln(1 + r)| < 2^-8.
    U256 s = detail::ShiftRight(lnOnePlusR, 63);
    bool sNegative = rNegative;
    if (table) {
        const U256 minusLnC = detail::FromWords(detail::kLnTable[i].minusLn);
        s = rNegative ? detail::Subtract(minusLnC, s) : detail::Add(minusLnC, s);
        sNegative = false;
    }
    if (e == 0)
        return Round(sNegative, s, 192, x, flags);

    // e ln 2 + s, with |s| < ln 2 ≤ |e ln 2|: the sign is e's.
    const bool negative = e < 0;
    const U256 eLn2 = detail::MultiplyWords(detail::kLn2, static_cast<std::uint64_t>(negative ? -e : e));
    const U256 sum = sNegative == negative ? detail::Add(eLn2, s) : detail::Subtract(eLn2, s);
    return Round(negative, sum, 192, x, flags);
}

// The logarithm of x, of a positive finite one by the fast path or (with
// `Reference`) always by the precise one.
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
