// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The internals of Power that the solver shares: powers of one base under
// an arithmetic policy P (Checked or Unchecked), each computed once.

#include <cstdint>
#include <cstring>

#include "extended/Extended.h"

namespace rendite {

// Powers of one base, as Power computes them: e^(Exponent × ln Base) with no
// special cases (base 0 divides by zero, a negative base is invalid, too
// large a result overflows, too small a one underflows quietly), rounded to
// double. The logarithm is taken at the first power asked for, and each
// exponent is computed once: the functions are pure, so a repeat would give
// the same bits and could not fault where the first one did not.
template <class P>
class PowersOf {
public:
    explicit PowersOf(double base) noexcept : base_(base) {}

    // Base^exponent.
    double operator()(double exponent)
    {
        std::uint64_t key;
        std::memcpy(&key, &exponent, sizeof key);
        for (int i = 0; i < count_; ++i)
            if (keys_[i] == key)
                return results_[i];
        const double result = Compute(exponent);
        if (count_ < kSlots) {
            keys_[count_] = key;
            results_[count_++] = result;
        }
        return result;
    }

private:
    using X = Ext<P>;
    static constexpr int kSlots = 3; // the gap and its slope need n − 1, n and n + 1

    double Compute(double exponent)
    {
        if (!hasLn_) {
            ln_ = Ln<P>(base_);
            hasLn_ = true;
        }
        const X t = ln_ * X(exponent) * Log2E<P>();
        const X k = RoundToInteger(t);
        const X f = t - k;
        return Store(Scale(Exp2Minus1(f) + X(1.0), k));
    }

    double base_;
    X ln_ = 0.0;
    bool hasLn_ = false;
    int count_ = 0;
    std::uint64_t keys_[kSlots] = {};
    double results_[kSlots] = {};
};

template <class P>
double PowerWith(double Base, double Exponent)
{
    return PowersOf<P>(Base)(Exponent);
}

} // namespace rendite
