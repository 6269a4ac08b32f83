#pragma once

#include <string>
#include <string_view>

#include "extended/Float80.h"

// The solver and the number-text conversions on the integer-code arithmetic
// (rendite-core-soft-twin), beside the x87 ones of the build, in one
// process: plain types at the boundary, as the two cores live in different
// namespaces.

namespace twin {

double SoftBondYield(double ratePercent, double years, double price);
// ReadNumber's value, as bits.
rendite::Float80 SoftReadNumber(std::string_view text);
std::string SoftFixedText(rendite::Float80 value, int width, int decimals);

} // namespace twin
