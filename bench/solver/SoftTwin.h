// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The solver and the number-text conversions on the integer-code arithmetic
// (rendite-core-soft-twin), beside the x87 ones of the build, in one
// process: plain types at the boundary, as the two cores live in different
// namespaces.

namespace twin {

// An extended value's bits, as Float80 holds them (which is in the one
// namespace or the other).
struct Bits {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

double SoftBondYield(double ratePercent, double years, double price);
// ReadNumber's value, as bits.
Bits SoftReadNumber(std::string_view text);
std::string SoftFixedText(Bits value, int width, int decimals);

} // namespace twin
