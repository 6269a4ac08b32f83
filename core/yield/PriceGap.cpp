#include "yield/PriceGap.h"

namespace rendite {

double PriceGap(double Price, double Nominal, double RateFraction, double V, double Years)
{
    return RunChecked([=](auto policy) {
        const double gap = PriceGapWith<decltype(policy)>(Price, Nominal, RateFraction, V, Years);
        decltype(policy)::Verify(gap);
        return gap;
    });
}

double PriceGapSlope(double Price, double Nominal, double RateFraction, double V, double Years)
{
    return RunChecked([=](auto policy) {
        const double slope = PriceGapSlopeWith<decltype(policy)>(Price, Nominal, RateFraction, V, Years);
        decltype(policy)::Verify(slope);
        return slope;
    });
}

} // namespace rendite
