// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/SoftExtended.h"
#include "extended/SoftOperand.h"

namespace rendite::soft {

namespace {

using namespace detail;

// |x| as an integer that orders like the value (zeros, denormals and
// pseudo-denormals included; infinity largest).
U128 MagnitudeKey(Float80 x) noexcept
{
    int exponent = BiasedExponent(x);
    if (exponent == 0)
        exponent = static_cast<int>(x.significand >> 63); // a pseudo-denormal weighs as exponent 1
    return (U128{static_cast<unsigned>(exponent)} << 64) | x.significand;
}

// −1, 0 or 1 as a < b, a = b or a > b, for ordered operands (−0 = +0).
int Order(Float80 a, Float80 b) noexcept
{
    const U128 ma = MagnitudeKey(a);
    const U128 mb = MagnitudeKey(b);
    const bool na = IsNegative(a) && ma != 0;
    const bool nb = IsNegative(b) && mb != 0;
    if (na != nb)
        return na ? -1 : 1;
    if (ma == mb)
        return 0;
    return (ma < mb) != na ? -1 : 1;
}

// Whether a and b are ordered; raises what the compare raises. `quiet`: only
// a signalling not-a-number is invalid (the unordered compare).
bool Ordered(Float80 a, Float80 b, bool quiet, unsigned& flags) noexcept
{
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return true;
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        flags |= kInvalidFlag;
        return false;
    }
    if (IsNaN(ka) || IsNaN(kb)) {
        if (!quiet || ka == Kind::SignallingNaN || kb == Kind::SignallingNaN)
            flags |= kInvalidFlag;
        return false;
    }
    if (ka == Kind::Denormal || kb == Kind::Denormal)
        flags |= kDenormalFlag;
    return true;
}

} // namespace

// The rest of Less and LessEqual: operands that are not both normal.
bool detail::LessSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    return Ordered(a, b, false, flags) && Order(a, b) < 0;
}

bool detail::LessEqualSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    return Ordered(a, b, false, flags) && Order(a, b) <= 0;
}

bool Equal(Float80 a, Float80 b, unsigned& flags) noexcept
{
    return Ordered(a, b, true, flags) && Order(a, b) == 0;
}

} // namespace rendite::soft
