#include "extended/SoftFloat.h"
#include "extended/SoftFinite.h"
#include "extended/SoftOperand.h"

namespace rendite::soft {

using namespace detail;

// The rest of Divide (SoftFloat.h): an operand that is not normal.
Float80 detail::DivideSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    Float80 result;
    if (SpecialOperands(a, ka, b, kb, result, flags))
        return result;
    const bool negative = IsNegative(a) != IsNegative(b);
    if (kb == Kind::Zero) {
        // Checked before the denormal operand, which it does not flag.
        if (ka == Kind::Zero)
            return InvalidOperation(flags);
        if (ka != Kind::Infinity)
            flags |= kZeroDivideFlag;
        return Infinity(negative);
    }
    if (ka == Kind::Denormal || kb == Kind::Denormal)
        flags |= kDenormalFlag;
    if (ka == Kind::Infinity)
        return kb == Kind::Infinity ? InvalidOperation(flags) : Infinity(negative);
    if (kb == Kind::Infinity || ka == Kind::Zero)
        return Zero(negative);
    return DivideFinite(Unpack(a), Unpack(b), flags);
}

} // namespace rendite::soft
