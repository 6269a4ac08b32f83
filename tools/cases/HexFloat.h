// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extended/Float80.h"

// Hexadecimal floating-point text for the case format, the same on every
// platform and with either arithmetic: values are written the way glibc's
// printf writes them on x86-64 (%a for a double, %La for an x87 extended
// value) and read exactly, whatever the host's own long double is.

namespace rendite::cases {

// An extended value as %La writes an x87 long double: the significand's top
// four bits as the digit before the point, its other 60 bits after it with
// trailing zeros dropped, and the binary exponent that goes with that.
//   12.5 → "0xc.8p+0"    1 → "0x8p-3"    −0 → "-0x0p+0"    +∞ → "inf"
//   the smallest denormal → "0x0.000000000000001p-16385"
// A not-a-number, and a value the x87 does not support (an unnormal), is
// "nan" or "-nan".
std::string ExtendedHexText(Float80 value);

// A double as %a writes it: "0x1.8p+3" for 12, "0x0.0000000000001p-1022" for
// the smallest denormal, "0x0p+0", "inf", "nan", each with '-' when negative.
std::string DoubleHexText(double value);

// A C hexadecimal floating literal ("0x1.8p+3", "-0xc.8p+0", "0x1p-16445"),
// or "inf", "-inf", "nan", as the nearest extended value (ties to even; a
// literal with at most 64 significant bits is exact). Nothing when the text
// is not such a literal.
std::optional<Float80> ReadHexFloat(std::string_view text);

// The 20 hex digits of an extended value, sign and exponent first, and back
// (digits of either case); the 16 hex digits of a double's bits, and back.
//   1 → "3FFF8000000000000000"      1.0 → "3FF0000000000000"
std::string ExtendedBitsText(Float80 value);
std::optional<Float80> ReadExtendedBits(std::string_view text);
std::string DoubleBitsText(double value);
std::optional<double> ReadDoubleBits(std::string_view text);

} // namespace rendite::cases
