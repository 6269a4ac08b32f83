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

rendite::Float80 SoftReadNumber(std::string_view text)
{
    return rendite::ReadNumber(text).Value;
}

std::string SoftFixedText(rendite::Float80 value, int width, int decimals)
{
    return rendite::FixedText(value, width, decimals);
}

} // namespace twin
