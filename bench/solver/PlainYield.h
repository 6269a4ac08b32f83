// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

namespace rendite::bench {

// The yield iteration of BondYield written plainly in double with std::pow:
// the same start value, guard, formulas and stopping test, no extended
// precision and no fault checks. The floor the real solver is measured
// against; its results differ from BondYield's in the last bits.
double PlainBondYield(double RatePercent, double Years, double Price);

} // namespace rendite::bench
