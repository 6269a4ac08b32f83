// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "extended/Extended.h"

// Powers of ten as the nearest extended values, and the scaling of a value by
// a power of ten that number reading and writing share: three factors at
// most, each product or quotient rounded to extended on its own, so that the
// result is reproducible bit for bit.

namespace rendite {

// 10^n for n = 0..31, each the nearest extended value (ties to even).
extern const std::array<Extended, 32> kPowersOfTen;

// 10^(32 j) for j = 0..15.
extern const std::array<Extended, 16> kPowersOfTen32;

// 10^(512 m) for m = 0..9.
extern const std::array<Extended, 10> kPowersOfTen512;

// Exponents of ten from here on are beyond the tables (and beyond any
// finite extended value's reach).
inline constexpr std::uint32_t kPowerOfTenLimit = 5120;

namespace detail {

// `value` combined by `op` with 10^(n mod 32), then 10^(32 ((n div 32) mod 16)),
// then 10^(512 (n div 512)), in this order, skipping factors of 1.
template <class P, class Op>
Ext<P> ScaleByPowerOfTen(Ext<P> value, std::uint32_t n, Op op)
{
    assert(n < kPowerOfTenLimit);
    using X = Ext<P>;
    if (const std::uint32_t small = n % 32; small != 0)
        value = op(value, X::Raw(kPowersOfTen[small]));
    if (const std::uint32_t medium = (n / 32) % 16; medium != 0)
        value = op(value, X::Raw(kPowersOfTen32[medium]));
    if (const std::uint32_t large = n / 512; large != 0)
        value = op(value, X::Raw(kPowersOfTen512[large]));
    return value;
}

} // namespace detail

// value × 10^n, for n below kPowerOfTenLimit; may overflow (a fault under Checked).
template <class P>
Ext<P> TimesPowerOfTen(Ext<P> value, std::uint32_t n)
{
    return detail::ScaleByPowerOfTen(value, n, [](Ext<P> a, Ext<P> b) { return a * b; });
}

// value ÷ 10^n, for n below kPowerOfTenLimit; tiny results become denormal or zero.
template <class P>
Ext<P> OverPowerOfTen(Ext<P> value, std::uint32_t n)
{
    return detail::ScaleByPowerOfTen(value, n, [](Ext<P> a, Ext<P> b) { return a / b; });
}

} // namespace rendite
