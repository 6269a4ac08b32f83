// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "command/CalculationCommand.h"

#include "extended/Extended.h"
#include "numtext/FixedText.h"
#include "numtext/ReadNumber.h"
#include "yield/BondYield.h"

namespace rendite {

namespace {

// What a number pasted from elsewhere may bring around it: blank, tab, line
// feed, vertical tab, form feed, carriage return, and the no-break spaces
// U+00A0, U+2007 and U+202F in UTF-8.
constexpr std::string_view kSpaceBytes = " \t\n\v\f\r";
constexpr std::string_view kNoBreakSpaces[] = {"\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\xAF"};

enum class End { Front, Back };

// The length of the space at that end of `text`, 0 when there is none.
std::size_t SpaceAt(End end, std::string_view text)
{
    if (text.empty())
        return 0;
    if (kSpaceBytes.find(end == End::Front ? text.front() : text.back()) != std::string_view::npos)
        return 1;
    for (const std::string_view space : kNoBreakSpaces)
        if (end == End::Front ? text.starts_with(space) : text.ends_with(space))
            return space.size();
    return 0;
}

// `text` without the spaces at either end. Inside the number they still end
// the reading: "9 5" is no number.
std::string_view Trimmed(std::string_view text)
{
    while (const std::size_t length = SpaceAt(End::Front, text))
        text.remove_prefix(length);
    while (const std::size_t length = SpaceAt(End::Back, text))
        text.remove_suffix(length);
    return text;
}

// Reads one field into `variable`; false when the field is not a number, and
// then `variable` is left alone. An empty field reads as 0.
bool ReadField(std::string_view text, double& variable)
{
    const std::string_view trimmed = Trimmed(text);
    const NumberReading reading = ReadNumber(trimmed);
    if (reading.StopPosition != 0 && !trimmed.empty())
        return false;
    arith::ClearFaultFlags(kFaultFlags);
    variable = Store(Ext<Checked>::Raw(reading.Value));
    return true;
}

} // namespace

CommandResult RunCalculation(BondInputs& inputs, std::string_view rateText, std::string_view yearsText,
                             std::string_view priceText)
{
    if (!ReadField(rateText, inputs.Rate))
        return {std::string(kInvalidInputCaption), InputField::Rate};
    if (!ReadField(yearsText, inputs.Years))
        return {std::string(kInvalidInputCaption), InputField::Years};
    if (!ReadField(priceText, inputs.Price))
        return {std::string(kInvalidInputCaption), InputField::Price};

    if (inputs.Years == 0 || inputs.Price == 0)
        return {std::string(kMissingInputCaption), std::nullopt};

    const double yield = BondYield(inputs.Rate, inputs.Years, inputs.Price);
    const Extended percent = (Ext<Checked>(yield) * Ext<Checked>(100.0)).Value();
    return {"Rendite = " + FixedText(percent, 5, 2) + "%", std::nullopt};
}

} // namespace rendite
