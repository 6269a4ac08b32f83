#include "extended/SoftFloat.h"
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

// The rest of Add and Subtract (SoftFloat.h): an operand that is not normal.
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
