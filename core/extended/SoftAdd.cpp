// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/SoftExtended.h"
#include "extended/SoftFinite.h"
#include "extended/SoftOperand.h"

#include <utility>

namespace rendite::soft {

namespace {

using namespace detail;

// A finite value other than zero in its canonical encoding (a pseudo-denormal
// becomes the normal it stands for).
Float80 Canonical(Float80 x, unsigned& flags) noexcept
{
    const Unpacked u = Unpack(x);
    return RoundToFloat80(u.negative, u.exponent, U128{u.significand} << 64, false, flags);
}

} // namespace

// AddFinite (SoftFinite.h).
Float80 detail::AddFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    // The magnitudes as one integer each (exponents made non-negative), and
    // the selection by masks: compilers turn a conditional choice into
    // branches, which mispredict about every other time here.
    const auto key = [](Unpacked u) { return U128{static_cast<std::uint32_t>(u.exponent + 0x10000)} << 64 | u.significand; };
    const std::uint64_t swap = std::uint64_t{0} - static_cast<std::uint64_t>(key(x) < key(y));
    const auto pick = [swap](std::uint64_t keep, std::uint64_t other) { return keep ^ ((keep ^ other) & swap); };
    const auto exponentSwap = static_cast<std::uint32_t>(swap);
    const auto pickExponent = [exponentSwap](int keep, int other) {
        return static_cast<int>(static_cast<std::uint32_t>(keep) ^
                                ((static_cast<std::uint32_t>(keep) ^ static_cast<std::uint32_t>(other)) & exponentSwap));
    };
    const Unpacked big = {static_cast<bool>(pick(x.negative, y.negative)), pickExponent(x.exponent, y.exponent),
                          pick(x.significand, y.significand)};
    const Unpacked small = {static_cast<bool>(pick(y.negative, x.negative)), pickExponent(y.exponent, x.exponent),
                            pick(y.significand, x.significand)};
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

// The rest of Add and Subtract (SoftExtended.h): what AddNormal leaves.
Float80 detail::AddSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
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

Float80 detail::SubtractSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    // A not-a-number comes back with its own sign: answer before negating.
    Float80 result;
    if (SpecialOperands(a, Classify(a), b, Classify(b), result, flags))
        return result;
    return AddSpecial(a, Negate(b), flags);
}

} // namespace rendite::soft
