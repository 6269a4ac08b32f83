// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "yield/PriceGap.h"

#include "yield/PriceGapWith.h"

namespace rendite {

double PriceGap(double Price, double Nominal, double RateFraction, double V, double Years)
{
    // The generic lambda takes the arithmetic policy as its argument's type, so one body serves
    // whichever policy RunChecked passes in.
    return RunChecked([=](auto policy) {
        using P = decltype(policy);
        // Built for each call and passed by reference, so every power of V that the gap needs
        // comes from this one PowersOf.
        PowersOf<P> powersOfV(V);
        const double gap = PriceGapWith<P>(Price, Nominal, RateFraction, powersOfV, V, Years);
        P::Verify(gap);
        return gap;
    });
}

double PriceGapSlope(double Price, double Nominal, double RateFraction, double V, double Years)
{
    return RunChecked([=](auto policy) {
        using P = decltype(policy);
        PowersOf<P> powersOfV(V);
        // Price is passed only to keep the five-argument shape; PriceGapSlopeWith ignores it.
        const double slope = PriceGapSlopeWith<P>(Price, Nominal, RateFraction, powersOfV, V, Years);
        P::Verify(slope);
        return slope;
    });
}

} // namespace rendite
