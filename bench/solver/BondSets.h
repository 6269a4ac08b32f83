// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace rendite::bench {

// One annual bond as the window takes it: coupon and price in percent of
// nominal, term in years.
struct Bond {
    double Rate;
    double Years;
    double Price;
};

struct BondSet {
    std::string Name;
    std::vector<Bond> Bonds;
};

// The bonds every solver is timed on: four named ones and a table of 1,000
// ordinary bonds (rate 0–15, whole terms 1–50, price 30–200).
const std::vector<BondSet>& BondSets();

} // namespace rendite::bench
