// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

namespace rendite {

// The most Newton steps BondYield takes before it gives up with
// ENoConvergence. Ordinary bonds need a handful. The slowest converging
// inputs start below the root, overshoot to a discount factor where the
// modelled price nears the double range, and walk back shrinking it by
// about a factor e a step: at most ln(DBL_MAX) ≈ 710 steps. 2000 leaves room
// for that and costs about a millisecond where the loop would never end.
inline constexpr int kMaxNewtonSteps = 2000;

struct YieldSolution {
    double Yield;     // as a fraction: 0.05 is five percent
    int NewtonSteps;  // steps taken after the start value
};

// Annual yield to maturity of a bond with nominal 100, an annual coupon of
// RatePercent, Years to run and the given Price in percent of nominal.
// Years and Price must not be zero. Raises a FloatFault where the arithmetic
// faults, ENoConvergence at the step bound.
double BondYield(double RatePercent, double Years, double Price);

// BondYield, with the count of Newton steps it took.
YieldSolution SolveBondYield(double RatePercent, double Years, double Price);

// SolveBondYield with the status word checked after every operation rather
// than verified at the comparisons: slower, and bit for bit the same.
YieldSolution SolveBondYieldChecked(double RatePercent, double Years, double Price);

} // namespace rendite
