#include "command/CalculationCommand.h"

#include "extended/Extended.h"
#include "numtext/FixedText.h"
#include "numtext/ReadNumber.h"
#include "yield/BondYield.h"

namespace rendite {

namespace {

// `text` without its trailing blanks: a blank after a number would otherwise
// end the reading early.
std::string_view WithoutTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Reads one field into `variable`; false when the field is not a number, and
// then `variable` is left alone. An empty field reads as 0.
bool ReadField(std::string_view text, double& variable)
{
    const std::string_view trimmed = WithoutTrailingBlanks(text);
    const NumberReading reading = ReadNumber(trimmed);
    if (reading.StopPosition != 0 && !trimmed.empty())
        return false;
    x87::ClearFaultFlags(kFaultFlags);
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
    const long double percent = (Ext<Checked>(yield) * Ext<Checked>(100.0)).Value();
    return {"Rendite = " + FixedText(percent, 5, 2) + "%", std::nullopt};
}

} // namespace rendite
