// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "solver/PlainYield.h"

#include <cmath>

#include "yield/BondYield.h"

namespace rendite::bench {

namespace {

// The bond's price at discount factor V minus Price: redemption plus coupons, the coupons summed
// as the geometric series (V − V^(Years+1))/(1 − V), which is undefined at V = 1.
double PlainGap(double Price, double Nominal, double RateFraction, double V, double Years)
{
    const double coupons = (V - std::pow(V, Years + 1)) * (Nominal * RateFraction) / (1 - V);
    return std::pow(V, Years) * Nominal + coupons - Price;
}

// The derivative of PlainGap in V; the quotient rule on the coupon sum puts (1 − V)² under it.
double PlainGapSlope(double Nominal, double RateFraction, double V, double Years)
{
    const double t1 = V + (1 - std::pow(V, Years) * (Years + 1)) * (1 - V);
    const double t2 = (t1 - std::pow(V, Years + 1)) * (Nominal * RateFraction) / ((1 - V) * (1 - V));
    return std::pow(V, Years - 1) * (Years * Nominal) + t2;
}

} // namespace

double PlainBondYield(double RatePercent, double Years, double Price)
{
    const double Nominal = 100.0;
    const double RateFraction = RatePercent / 100;
    // Starts from the simple yield, e.g. 5%/10y/95: (50 + 100 − 95)/95/10 ≈ 0.0579, so v ≈ 0.945.
    double v = 1 / ((((Years * Nominal) * RateFraction + 100 - Price) / Price) / Years + 1);
    // Keeps v off 1, where both formulas divide by zero; 0%/10y/100 starts exactly there.
    if (std::fabs(1 - v) < 0.0001)
        v = 1.0001;
    for (int steps = 0; steps < kMaxNewtonSteps; ++steps) {
        const double gap = PlainGap(Price, Nominal, RateFraction, v, Years);
        if (std::fabs(gap) <= 0.01)
            break;
        v -= gap / PlainGapSlope(Nominal, RateFraction, v, Years);
    }
    // Converts the discount factor back to a yield as a fraction, whether the gap met its 0.01
    // bound or the steps ran out.
    return 1 / v - 1;
}

} // namespace rendite::bench
