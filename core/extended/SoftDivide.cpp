#include "extended/SoftFloat.h"
#include "extended/SoftOperand.h"

namespace rendite::soft {

namespace {

using namespace detail;

// x ÷ y for finite values other than zero, rounded once.
Float80 DivideFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    // Both significands lie in [2^63, 2^64), so the quotient of x's shifted
    // up by 64 lies in (2^63, 2^65): 64 or 65 bits. One more bit from the
    // remainder gives the rounding bit in either case; what remains after it
    // is the sticky bit.
    const U128 dividend = U128{x.significand} << 64;
    const U128 quotient = dividend / y.significand;
    const U128 twice = (dividend - quotient * y.significand) << 1;
    const bool next = twice >= y.significand;
    const bool sticky = twice != (next ? U128{y.significand} : 0);
    // (quotient·2 + next) / 2^65 × 2^(x.exponent − y.exponent), moved up by
    // 61 bits so that bit 127 weighs 2^(x.exponent − y.exponent + 1).
    const U128 significand = ((quotient << 1) | next) << 61;
    return RoundToFloat80(x.negative != y.negative, x.exponent - y.exponent + 1, significand, sticky, flags);
}

Float80 DivideSpecial(Float80 a, Float80 b, unsigned& flags) noexcept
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

} // namespace

Float80 Divide(Float80 a, Float80 b, unsigned& flags) noexcept
{
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return DivideFinite(Unpack(a), Unpack(b), flags);
    return DivideSpecial(a, b, flags);
}

} // namespace rendite::soft
