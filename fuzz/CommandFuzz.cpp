// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The calculation command on any three field texts. The input's bytes are
// split at its first two NUL bytes (a field of the window never holds one)
// into the rate, term and price texts.
//
// Checked: the command ends with a caption or one of the named errors; the
// caption and the three variables are those that the command's rules give
// from a model of the number reader (NumberModel) and from the solver and
// FixedText themselves; no variable is a not-a-number; the solver took no
// more Newton steps than its bound; the result text has FixedText's shape
// and reads back within half a unit of its last decimal (FixedTextCheck).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FixedTextCheck.h"
#include "FuzzCheck.h"
#include "NumberModel.h"
#include "command/CalculationCommand.h"
#include "numtext/FixedText.h"
#include "yield/BondYield.h"

using namespace rendite;
using namespace rendite::fuzz;

namespace {

struct Fields {
    std::string_view Rate, Years, Price;
};

Fields Split(std::string_view bytes)
{
    Fields fields;
    std::string_view* parts[] = {&fields.Rate, &fields.Years, &fields.Price};
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? bytes.find('\0') : std::string_view::npos;
        *parts[i] = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return fields;
}

// What the command must end with.
struct Expected {
    BondInputs Inputs;
    std::optional<std::string> Caption; // or
    std::string Error;                  // the name of the error it raises
};

// The spaces the command ignores around a number: six ASCII ones and three
// no-break spaces in UTF-8.
constexpr std::string_view kSpaces[] = {" ", "\t", "\n", "\r", "\v", "\f", "\u00A0", "\u2007", "\u202F"};

std::string_view WithoutSpacesAround(std::string_view text)
{
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view space : kSpaces) {
            for (; text.starts_with(space); trimmed = true)
                text.remove_prefix(space.size());
            for (; text.ends_with(space); trimmed = true)
                text.remove_suffix(space.size());
        }
    }
    return text;
}

// Reads one field by the command's rules into `variable`: a text that is not
// a number (other than an empty one) ends the command as invalid input, a
// reading that overflows or a value beyond the double range with EOverflow.
// False when the command ends here; `expected` says how.
bool ReadField(std::string_view text, double& variable, Expected& expected)
{
    const std::string_view trimmed = WithoutSpacesAround(text);
    const ModelReading reading = ModelReadNumber(trimmed);
    if (reading.Overflows) {
        expected.Error = "EOverflow";
        return false;
    }
    if (reading.StopPosition != 0 && !trimmed.empty()) {
        expected.Caption = std::string(kInvalidInputCaption);
        return false;
    }
    const double stored = static_cast<double>(reading.Value); // to nearest, as the store rounds
    if (std::isinf(stored) && !std::isinf(reading.Value)) {
        expected.Error = "EOverflow";
        return false;
    }
    variable = stored;
    return true;
}

Expected ExpectedOutcome(const Fields& fields, const std::string& call)
{
    Expected expected;
    BondInputs& inputs = expected.Inputs;
    if (!ReadField(fields.Rate, inputs.Rate, expected) || !ReadField(fields.Years, inputs.Years, expected) ||
        !ReadField(fields.Price, inputs.Price, expected))
        return expected;
    if (inputs.Years == 0 || inputs.Price == 0) {
        expected.Caption = std::string(kMissingInputCaption);
        return expected;
    }
    try {
        const YieldSolution solution = SolveBondYield(inputs.Rate, inputs.Years, inputs.Price);
        if (solution.NewtonSteps > kMaxNewtonSteps)
            Fail(call + Format(": %d Newton steps; the bound is %d", solution.NewtonSteps, kMaxNewtonSteps));
        const long double percent = static_cast<long double>(solution.Yield) * 100.0L;
        const std::string text = FixedText(percent, 5, 2);
        const std::string problem = FixedTextProblem(percent, 5, 2, text);
        if (!problem.empty())
            Fail(call + ": the result " + Format("%La", percent) + " is written '" + Escape(text) + "': " + problem);
        expected.Caption = "Rendite = " + text + "%";
    } catch (const Exception& error) {
        if (!IsNamedError(error))
            Fail(call + ": the solver raised " + error.ClassName() + ", which is none of the named errors");
        expected.Error = error.ClassName();
    }
    return expected;
}

std::string Describe(const BondInputs& inputs)
{
    return Format("Rate %a, Years %a, Price %a", inputs.Rate, inputs.Years, inputs.Price);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ResetFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fields fields = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string call = "RunCalculation('" + Escape(fields.Rate.substr(0, 100)) + "', '" +
                             Escape(fields.Years.substr(0, 100)) + "', '" + Escape(fields.Price.substr(0, 100)) + "')";
    const Expected expected = ExpectedOutcome(fields, call);

    BondInputs inputs;
    std::optional<std::string> caption;
    std::string error;
    try {
        caption = RunCalculation(inputs, fields.Rate, fields.Years, fields.Price).Caption;
    } catch (const Exception& raised) {
        error = raised.ClassName();
    }
    CheckFloatUnit(call.c_str());

    if (std::isnan(inputs.Rate) || std::isnan(inputs.Years) || std::isnan(inputs.Price))
        Fail(call + " stored a not-a-number: " + Describe(inputs));
    const std::string actual = caption ? "caption '" + *caption + "'" : "error " + error;
    const std::string wanted = expected.Caption ? "caption '" + *expected.Caption + "'" : "error " + expected.Error;
    if (actual != wanted)
        Fail(call + " ended with " + actual + "; the rules give " + wanted);
    if (!SameBits(inputs.Rate, expected.Inputs.Rate) || !SameBits(inputs.Years, expected.Inputs.Years) ||
        !SameBits(inputs.Price, expected.Inputs.Price))
        Fail(call + " left " + Describe(inputs) + "; the rules give " + Describe(expected.Inputs));
    return 0;
}
