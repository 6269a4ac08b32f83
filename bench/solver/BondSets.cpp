// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "solver/BondSets.h"

#include <cmath>
#include <cstdint>

namespace rendite::bench {

namespace {

// A small fixed generator, so the table is the same on every machine and
// with every standard library.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    // The next value, uniform in [0, 1).
    double Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_;
};

// 1,000 bonds as a market quotes them: coupons in eighths of a percent, whole
// years (so that every solver models the same cash flows), prices in cents.
std::vector<Bond> OrdinaryBonds()
{
    SplitMix64 random(20240601);
    std::vector<Bond> bonds;
    for (int i = 0; i < 1000; ++i) {
        const double rate = std::round(random.Next() * 15 * 8) / 8;
        const double years = 1 + std::floor(random.Next() * 50);
        const double price = std::round((30 + random.Next() * 170) * 100) / 100;
        bonds.push_back({rate, years, price});
    }
    return bonds;
}

} // namespace

const std::vector<BondSet>& BondSets()
{
    static const std::vector<BondSet> sets = {
        {"5%/10y/95", {{5, 10, 95}}},
        {"10%/30y/60", {{10, 30, 60}}},
        {"0%/10y/100", {{0, 10, 100}}},
        {"5%/1y/100", {{5, 1, 100}}},
        {"1000 ordinary", OrdinaryBonds()},
    };
    return sets;
}

} // namespace rendite::bench
