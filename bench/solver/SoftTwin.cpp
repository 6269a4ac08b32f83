// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Compiled against rendite-core-soft-twin: `rendite` here is the core on the
// integer-code arithmetic.
#include "solver/SoftTwin.h"

#include "numtext/FixedText.h"
#include "numtext/ReadNumber.h"
#include "yield/BondYield.h"

static_assert(RENDITE_ARITHMETIC_SOFT, "SoftTwin.cpp is compiled against the soft twin");

namespace twin {

double SoftBondYield(double ratePercent, double years, double price)
{
    return rendite::BondYield(ratePercent, years, price);
}

Bits SoftReadNumber(std::string_view text)
{
    const rendite::Float80 value = rendite::ReadNumber(text).Value;
    return {value.significand, value.signExponent};
}

std::string SoftFixedText(Bits value, int width, int decimals)
{
    return rendite::FixedText(rendite::Float80{value.significand, value.signExponent}, width, decimals);
}

} // namespace twin
