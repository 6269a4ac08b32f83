// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "yield/BondYield.h"

#include "yield/ENoConvergence.h"
#include "yield/PriceGapWith.h"

namespace rendite {

namespace {

// |gap| at or below this ends the iteration, in percent of nominal: 0.01 as
// the nearest extended value, 0xA3D70A3D70A3D70A × 2^-70.
constexpr Extended kPriceTolerance = arith::MakeExtended(0xA3D70A3D70A3D70Aull, -70);
// A start value this close to 1 is moved off it: the gap is 0/0 at 1. 0.0001
// as the nearest extended value, 0xD1B71758E219652C × 2^-77.
constexpr Extended kNearOne = arith::MakeExtended(0xD1B71758E219652Cull, -77);
constexpr double kNearOneStart = 1.0001;

template <class P>
YieldSolution SolveWith(double RatePercent, double Years, double Price)
{
    using X = Ext<P>;
    const double Nominal = 100.0;
    const double RateFraction = Store(X(RatePercent) / X(100.0));

    // Start from the simple yield: all coupons and the redemption gain, per
    // unit of price, per year.
    const X simpleYield = ((X(Years) * X(Nominal)) * X(RateFraction) + X(100.0) - X(Price)) / X(Price) / X(Years);
    double v = Store(X(1.0) / (simpleYield + X(1.0)));
    P::Screen(v);
    if (Abs(X(1.0) - X(v)) < X::Raw(kNearOne))
        v = kNearOneStart;

    // Unchecked, every value compared is screened, and the sticky flags are
    // read once, on the way out: a finite gap that hid a fault still shows
    // there, and the whole solve runs again checked.
    for (int steps = 0;; ++steps) {
        PowersOf<P> powersOfV(v);
        const double gap = PriceGapWith<P>(Price, Nominal, RateFraction, powersOfV, v, Years);
        P::Screen(gap);
        if (Abs(X(gap)) <= X::Raw(kPriceTolerance)) {
            const double yield = Store(X(1.0) / X(v) - X(1.0));
            P::Verify(yield);
            return {yield, steps};
        }
        if (steps == kMaxNewtonSteps) {
            P::Verify(gap);
            throw ENoConvergence();
        }
        const double slope = PriceGapSlopeWith<P>(Price, Nominal, RateFraction, powersOfV, v, Years);
        v = Store(X(v) - X(gap) / X(slope));
    }
}

} // namespace

YieldSolution SolveBondYield(double RatePercent, double Years, double Price)
{
    return RunChecked([=](auto policy) { return SolveWith<decltype(policy)>(RatePercent, Years, Price); });
}

YieldSolution SolveBondYieldChecked(double RatePercent, double Years, double Price)
{
    arith::ClearFlags();
    return SolveWith<Checked>(RatePercent, Years, Price);
}

double BondYield(double RatePercent, double Years, double Price)
{
    return SolveBondYield(RatePercent, Years, Price).Yield;
}

} // namespace rendite
