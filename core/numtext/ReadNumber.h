// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>

#include "extended/Arithmetic.h"

namespace rendite {

struct NumberReading {
    Extended Value;           // extended; the caller rounds it when it stores it
    std::size_t StopPosition; // 0: the whole text was a number; else the 1-based
                              // position where reading stopped (length + 1 when
                              // the text ended too early, 1 for an empty text)
};

// The number at the start of a field text, read with '.' as the decimal
// point. Never rejects a text: where the syntax ends it gives the digits so
// far as a whole number, without sign, point or exponent. Raises EOverflow
// where the value leaves the extended range.
//   "5.25"   → (5.25, 0)     "  -5"  → (−5, 0)      ""        → (0, 1)
//   "1e3"    → (1000, 0)     "5."    → (5, 0)       "-"       → (0, 2)
//   "5,5"    → (5, 2)        "5.5%"  → (55, 4)      "2.5e"    → (25, 5)
//   "1.5E-2" → (the extended nearest 0.015, 0)
//   "-0e99999" → (−0, 0)     "1e-99999" → (0, 0)    "1e99999" → EOverflow
NumberReading ReadNumber(std::string_view Text);

} // namespace rendite
