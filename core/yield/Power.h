#pragma once

#include "extended/Extended.h"

namespace rendite {

// Base^Exponent as e^(Exponent × ln Base), rounded to double. No special
// cases: base 0 divides by zero, a negative base is invalid, too large a
// result overflows and too small a one underflows quietly.
template <class P>
double PowerWith(double Base, double Exponent)
{
    using X = Ext<P>;
    const X product = Ln(X(Base)) * X(Exponent);
    const X t = product * Log2E<P>();
    const X k = RoundToInteger(t);
    const X f = t - k;
    return Store(Scale(Exp2Minus1(f) + X(1.0), k));
}

// Base raised to Exponent.
double Power(double Base, double Exponent);

} // namespace rendite
