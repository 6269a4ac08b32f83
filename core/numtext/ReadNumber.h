#pragma once

#include <cstddef>
#include <string_view>

namespace rendite {

struct NumberReading {
    long double Value;        // extended; the caller rounds it when it stores it
    std::size_t StopPosition; // 0: the whole text was a number; else the 1-based
                              // position where reading stopped (length + 1 when
                              // the text ended too early, 1 for an empty text)
};

// The number at the start of a field text, read with '.' as the decimal
// point. Never rejects a text; raises EOverflow where the value leaves the
// extended range.
NumberReading ReadNumber(std::string_view Text);

} // namespace rendite
