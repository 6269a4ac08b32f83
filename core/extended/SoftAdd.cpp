#include "extended/SoftFloat.h"
#include "extended/SoftOperand.h"

#include <utility>

namespace rendite::soft {

namespace {

using namespace detail;

// x + y for finite values other than zero, in one rounding. Which operand
// is the larger and whether the magnitudes add or subtract are as good as
// random in a computation, so both are selected without branching.
[[gnu::always_inline]] inline Float80 AddFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    const bool swap = x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand);
    const Unpacked big = swap ? y : x;
    const Unpacked small = swap ? x : y;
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

// A finite value other than zero in its canonical encoding (a pseudo-denormal
// becomes the normal it stands for).
Float80 Canonical(Float80 x, unsigned& flags) noexcept
{
    const Unpacked u = Unpack(x);
    return RoundToFloat80(u.negative, u.exponent, U128{u.significand} << 64, false, flags);
}

// Out of line, so that the fast paths need no frame of their own (both
// functions below).
[[gnu::noinline]] Float80 AddSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    Float80 result;
    if (SpecialOperands(a, ka, b, kb, result, flags))
        return result;
    if (ka == Kind::Denormal || kb == Kind::Denormal)
        flags |= kDenormalFlag;
    if (ka == Kind::Infinity) {
        if (kb == Kind::Infinity && IsNegative(a) != IsNegative(b))
            return InvalidOperation(flags);
        return a;
    }
    if (kb == Kind::Infinity)
        return b;
    if (ka == Kind::Zero)
        return kb == Kind::Zero ? Zero(IsNegative(a) && IsNegative(b)) : Canonical(b, flags);
    if (kb == Kind::Zero)
        return Canonical(a, flags);
    return AddFinite(Unpack(a), Unpack(b), flags);
}

[[gnu::noinline]] Float80 SubtractSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    // A not-a-number comes back with its own sign: answer before negating.
    Float80 result;
    if (SpecialOperands(a, Classify(a), b, Classify(b), result, flags))
        return result;
    return AddSpecial(a, Negate(b), flags);
}

} // namespace

Float80 Add(Float80 a, Float80 b, unsigned& flags) noexcept
{
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return AddFinite(Unpack(a), Unpack(b), flags);
    return AddSpecial(a, b, flags);
}

Float80 Subtract(Float80 a, Float80 b, unsigned& flags) noexcept
{
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return AddFinite(Unpack(a), Unpack(Negate(b)), flags);
    return SubtractSpecial(a, b, flags);
}

} // namespace rendite::soft
