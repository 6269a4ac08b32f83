// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

namespace rendite {

// Present value of the bond's payments at discount factor V, less Price.
double PriceGap(double Price, double Nominal, double RateFraction, double V, double Years);

// Derivative of PriceGap with respect to V. It takes PriceGap's five
// arguments, as the solver's interface has it, though Price does not enter.
double PriceGapSlope(double Price, double Nominal, double RateFraction, double V, double Years);

} // namespace rendite
