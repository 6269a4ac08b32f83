// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The internals of PriceGap and PriceGapSlope that the solver shares: the
// gap and its slope under an arithmetic policy P, on shared powers of V.

#include "yield/PowersOf.h"

namespace rendite {

// Present value at discount factor V of a bond paying Nominal × RateFraction
// at the end of each of Years years and Nominal at the end, less Price;
// `powersOfV` gives the powers of V.
template <class P>
double PriceGapWith(double Price, double Nominal, double RateFraction, PowersOf<P>& powersOfV, double V, double Years)
{
    using X = Ext<P>;
    // Discounted coupons, N·r·(V + V² + … + Vⁿ) for whole n; 0/0 at V = 1.
    const X beyond = X(powersOfV(Store(X(Years) + X(1.0))));
    if constexpr (P::kDefersFaults && !arith::kSoftware)
        (void)powersOfV(Years); // ahead of its use: see PriceGapSlopeWith
    const X coupons = (X(V) - beyond) * (X(Nominal) * X(RateFraction)) / (X(1.0) - X(V));
    const X redemption = X(powersOfV(Years)) * X(Nominal);
    return Store(redemption + coupons - X(Price));
}

// d PriceGap / dV; the price is a constant term of the gap and drops out.
template <class P>
double PriceGapSlopeWith(double /* Price */, double Nominal, double RateFraction, PowersOf<P>& powersOfV, double V, double Years)
{
    using X = Ext<P>;
    // On the x87, where faults are deferred (Unchecked), the power not yet
    // computed is computed first, before the operations it would otherwise
    // come among: every extended value live across the integer code's calls
    // in it is stored and loaded in ten bytes. The powers are pure, so the
    // values and the flags Verify sees are the same. Checked computes it in
    // its place, so that each fault comes at its operation; the integer
    // code, whose values are no dearer to keep than others, too.
    if constexpr (P::kDefersFaults && !arith::kSoftware)
        (void)powersOfV(Store(X(Years) - X(1.0)));
    const double e = powersOfV(Years);
    const X t1 = X(V) + (X(1.0) - X(e) * (X(Years) + X(1.0))) * (X(1.0) - X(V));
    const X beyond = X(powersOfV(Store(X(Years) + X(1.0))));
    const X oneLessV = X(1.0) - X(V);
    const X t2 = (t1 - beyond) * (X(Nominal) * X(RateFraction)) / (oneLessV * oneLessV);
    const X redemption = X(powersOfV(Store(X(Years) - X(1.0)))) * (X(Years) * X(Nominal));
    return Store(redemption + t2);
}

} // namespace rendite
