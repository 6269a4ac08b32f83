// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "extended/Arithmetic.h"

namespace rendite {

// Value with Decimals decimals, padded on the left with blanks to Width
// (never cut); the exponent form from 2^120 up. At most 255 characters;
// never faults. The digits are those of an 18-digit decimal form, rounded
// half away from zero.
//   FixedText(5.668, 5, 2)      → " 5.67"       FixedText(9.999, 5, 2)  → "10.00"
//   FixedText(-0.0000045, 5, 2) → "-0.00"       FixedText(0.125, 5, 2)  → " 0.13"
//   FixedText(0.015, 5, 2)      → " 0.02" (its 18-digit form is the half-way point)
//   FixedText(123.456, 5, 2)    → "123.46"      FixedText(1.5e36, 5, 2) → " 1.5E+0036"
//   FixedText(+inf, 5, 2)       → " +Inf"       FixedText(nan, 5, 2)    → "  Nan"
std::string FixedText(Extended Value, int Width, int Decimals);

} // namespace rendite
