#include "extended/SoftFloat.h"
#include "extended/SoftOperand.h"

namespace rendite::soft {

namespace {

using namespace detail;

// x × y for finite values other than zero: the 128-bit product of the
// significands, rounded once.
[[gnu::always_inline]] inline Float80 MultiplyFinite(Unpacked x, Unpacked y, unsigned& flags) noexcept
{
    const U128 product = U128{x.significand} * y.significand;
    // Bit 127 of the product weighs 2^(x.exponent + y.exponent + 1).
    return RoundToFloat80(x.negative != y.negative, x.exponent + y.exponent + 1, product, false, flags);
}

// Out of line, so that the fast path needs no frame of its own.
[[gnu::noinline]] Float80 MultiplySpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    Float80 result;
    if (SpecialOperands(a, ka, b, kb, result, flags))
        return result;
    if (ka == Kind::Denormal || kb == Kind::Denormal)
        flags |= kDenormalFlag;
    const bool negative = IsNegative(a) != IsNegative(b);
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Zero || kb == Kind::Zero)
            return InvalidOperation(flags);
        return Infinity(negative);
    }
    if (ka == Kind::Zero || kb == Kind::Zero)
        return Zero(negative);
    return MultiplyFinite(Unpack(a), Unpack(b), flags);
}

} // namespace

Float80 Multiply(Float80 a, Float80 b, unsigned& flags) noexcept
{
    if (IsNormal(a) && IsNormal(b)) [[likely]]
        return MultiplyFinite(Unpack(a), Unpack(b), flags);
    return MultiplySpecial(a, b, flags);
}

} // namespace rendite::soft
