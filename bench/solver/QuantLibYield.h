// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <vector>

#include "solver/BondSets.h"

namespace rendite::bench {

// QuantLib's yield for the annual bond of a Bond: a fixed-rate bond issued
// and settled today, maturing in exactly Years whole years, annual coupons
// with a 30/360 accrual (so each coupon is Rate), redemption 100, yield
// compounded annually on the same day count. The bond is built once; Yield
// is what the benchmark times.
class QuantLibBond {
public:
    explicit QuantLibBond(const Bond& bond);
    ~QuantLibBond();
    QuantLibBond(QuantLibBond&&) noexcept;

    // The yield as a fraction, at QuantLib's default accuracy of 1e-8.
    double Yield() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double price_;
};

std::vector<QuantLibBond> QuantLibBonds(const std::vector<Bond>& bonds);

} // namespace rendite::bench
