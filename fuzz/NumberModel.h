// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string_view>

// A model of the number reader written straight from its rules, to check the
// real one against bit for bit: the same grammar, the same extended
// operations in the same order, the same powers of ten (taken from a table
// computed exactly, not from the reader).

namespace rendite::fuzz {

struct ModelReading {
    bool Overflows;           // the reading must raise EOverflow
    long double Value;        // otherwise its value, sign of zero included
    std::size_t StopPosition; // and its stop position
};

ModelReading ModelReadNumber(std::string_view text);

} // namespace rendite::fuzz
