// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "yield/Power.h"

#include "yield/PowersOf.h"

namespace rendite {

double Power(double Base, double Exponent)
{
    return RunChecked([=](auto policy) {
        // Each call builds a fresh PowersOf, so no logarithm or cached power carries over between
        // calls.
        const double result = PowerWith<decltype(policy)>(Base, Exponent);
        // The result is verified under the same policy, as the bond solver verifies its yield
        // before returning it.
        decltype(policy)::Verify(result);
        return result;
    });
}

} // namespace rendite
