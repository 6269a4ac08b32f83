#pragma once

#include <string>

namespace rendite {

// Value with Decimals decimals, padded on the left with blanks to Width;
// exponent form from 2^120 up. At most 255 characters; never faults.
std::string FixedText(long double Value, int Width, int Decimals);

} // namespace rendite
