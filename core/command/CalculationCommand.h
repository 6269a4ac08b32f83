// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rendite {

// What the calculation command keeps between runs: the last values it read.
struct BondInputs {
    double Rate = 0;  // coupon, percent of nominal
    double Years = 0; // term
    double Price = 0; // percent of nominal
};

enum class InputField { Rate, Years, Price };

struct CommandResult {
    std::string Caption;                    // the result label's new caption
    std::optional<InputField> InvalidField; // the field that did not read as a number
};

inline constexpr std::string_view kInitialCaption = "Rendite";
inline constexpr std::string_view kMissingInputCaption = "Eingabe fehlt!";
inline constexpr std::string_view kInvalidInputCaption = "Eingabe ungültig!";

// The "Berechnen" command on the three field texts (UTF-8 bytes, as the
// fields hold them). Reads rate, term and price in that order into `inputs`,
// each stored before the next is read, and returns the caption for the
// result label. Spaces around a number are ignored (blank, tab, line feed,
// carriage return, vertical tab, form feed, and the no-break spaces U+00A0,
// U+2007, U+202F), and a field of them only is empty. A field that is not a
// number ends the command with "Eingabe ungültig!", leaving its variable and
// the later ones as they were. Arithmetic
// faults and ENoConvergence leave as exceptions; the caption is then not to
// change.
CommandResult RunCalculation(BondInputs& inputs, std::string_view rateText, std::string_view yearsText,
                             std::string_view priceText);

} // namespace rendite
