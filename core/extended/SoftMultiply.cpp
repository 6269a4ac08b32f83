// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/SoftExtended.h"
#include "extended/SoftFinite.h"
#include "extended/SoftOperand.h"

namespace rendite::soft {

using namespace detail;

// The rest of Multiply (SoftExtended.h): what MultiplyNormal leaves.
Float80 detail::MultiplySpecial(Float80 a, Float80 b, unsigned& flags) noexcept
{
    const Kind ka = Classify(a);
    const Kind kb = Classify(b);
    Float80 result;
    // Unsupported and not-a-number operands are answered first, so a denormal beside them raises
    // no denormal flag.
    if (SpecialOperands(a, ka, b, kb, result, flags))
        return result;
    if (ka == Kind::Denormal || kb == Kind::Denormal)
        flags |= kDenormalFlag;
    const bool negative = IsNegative(a) != IsNegative(b);
    // Infinity times zero, in either order, is an invalid operation; infinity times any other
    // finite value keeps the sign of the product.
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Zero || kb == Kind::Zero)
            return InvalidOperation(flags);
        return Infinity(negative);
    }
    // Zero times a finite value is exact: a zero with the product's sign.
    if (ka == Kind::Zero || kb == Kind::Zero)
        return Zero(negative);
    // Both operands are finite and nonzero here.
    return MultiplyFinite(Unpack(a), Unpack(b), flags);
}

} // namespace rendite::soft
