// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "CaseModes.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "CaseText.h"
#include "HexFloat.h"
#include "extended/Exception.h"
#include "extended/Extended.h"
#include "numtext/FixedText.h"
#include "numtext/ReadNumber.h"
#include "yield/BondYield.h"

namespace rendite::cases {

namespace {

// How an error that left the code under test is reported.
std::string Outcome(const Exception& error)
{
    // The result reads "ClassName: message".
    return std::string(error.ClassName()) + ": " + error.what();
}

// The whole of `field` as a C floating literal, read by strtod.
std::optional<double> ParseDouble(std::string_view field)
{
    // strtod needs a NUL-terminated string, so the view is copied; empty text is refused because
    // strtod would then consume nothing and still reach the end.
    const std::string text(field);
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Trailing text is refused, though strtod accepts leading whitespace, hexadecimal literals,
    // "inf" and "nan".
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view field)
{
    int value = 0;
    // from_chars accepts no leading '+' or whitespace; a value out of int range reports an error
    // and is refused.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> ClickMode::Run(const std::vector<std::string_view>& fields)
{
    if (fields.size() != 3)
        return std::nullopt;
    const auto rate = Unescape(fields[0]);
    const auto years = Unescape(fields[1]);
    const auto price = Unescape(fields[2]);
    if (!rate || !years || !price)
        return std::nullopt;

    // caption_ and inputs_ persist across lines, so a calculation that throws leaves the previous
    // line's caption in the result.
    std::string outcome = "ok";
    try {
        caption_ = RunCalculation(inputs_, *rate, *years, *price).Caption;
    } catch (const Exception& error) {
        outcome = Outcome(error);
    }
    // The result line is the escaped caption, the outcome ("ok" or the error), then the stored
    // rate, years and price as double hex text.
    return Escape(caption_) + '\t' + outcome + '\t' + DoubleHexText(inputs_.Rate) + '\t' + DoubleHexText(inputs_.Years) +
           '\t' + DoubleHexText(inputs_.Price);
}

std::optional<std::string> ReadMode::Run(const std::vector<std::string_view>& fields)
{
    if (fields.size() != 1)
        return std::nullopt;
    const auto text = Unescape(fields[0]);
    if (!text)
        return std::nullopt;
    try {
        const NumberReading reading = ReadNumber(*text);
        // The result is the value's bits as hex text, a tab, then the position where reading
        // stopped.
        return ExtendedHexText(ToBits(reading.Value)) + '\t' + std::to_string(reading.StopPosition);
    } catch (const Exception& error) {
        return Outcome(error);
    }
}

std::optional<std::string> FixedMode::Run(const std::vector<std::string_view>& fields)
{
    if (fields.size() != 3)
        return std::nullopt;
    const auto value = ReadHexFloat(fields[0]);
    const auto width = ParseInt(fields[1]);
    const auto decimals = ParseInt(fields[2]);
    if (!value || !width || !decimals)
        return std::nullopt;
    // Escaping keeps the formatted text a single field even if it holds a tab or newline.
    return Escape(FixedText(FromBits(*value), *width, *decimals));
}

std::optional<std::string> YieldMode::Run(const std::vector<std::string_view>& fields)
{
    if (fields.size() != 3)
        return std::nullopt;
    // The three fields are C floating literals, decimal or hexadecimal, with no unescaping.
    const auto rate = ParseDouble(fields[0]);
    const auto years = ParseDouble(fields[1]);
    const auto price = ParseDouble(fields[2]);
    if (!rate || !years || !price)
        return std::nullopt;
    try {
        return DoubleHexText(BondYield(*rate, *years, *price));
    } catch (const Exception& error) {
        return Outcome(error);
    }
}

namespace {

using X = Ext<Checked>;

// The operations of ext mode: each the core's checked operation, on operands
// given as bits. A not-a-number result is an invalid operation, as it is
// wherever the core checks one.
enum class Operand { Extended, Double };

// name is matched against the line's first field, operands counts the fields after it, and run
// takes both extended slots and the double slot, ignoring those its operation does not use.
struct ExtOperation {
    std::string_view name;
    Operand operand;
    int operands;
    std::string (*run)(Extended a, Extended b, double d);
};

std::string Value(X x)
{
    // The result goes through Checked::Result before its bits are printed.
    return ExtendedBitsText(ToBits(Checked::Result(x.Value())));
}

std::string Truth(bool b)
{
    // Comparisons print "1" for true and "0" for false.
    return b ? "1" : "0";
}

// Lookup is a linear scan by name, and the first entry with a matching name wins.
const ExtOperation kExtOperations[] = {
    {"add", Operand::Extended, 2, [](Extended a, Extended b, double) { return Value(X::Raw(a) + X::Raw(b)); }},
    {"sub", Operand::Extended, 2, [](Extended a, Extended b, double) { return Value(X::Raw(a) - X::Raw(b)); }},
    {"mul", Operand::Extended, 2, [](Extended a, Extended b, double) { return Value(X::Raw(a) * X::Raw(b)); }},
    {"div", Operand::Extended, 2, [](Extended a, Extended b, double) { return Value(X::Raw(a) / X::Raw(b)); }},
    {"lt", Operand::Extended, 2, [](Extended a, Extended b, double) { return Truth(X::Raw(a) < X::Raw(b)); }},
    {"le", Operand::Extended, 2, [](Extended a, Extended b, double) { return Truth(X::Raw(a) <= X::Raw(b)); }},
    {"load", Operand::Double, 1, [](Extended, Extended, double d) { return Value(X(d)); }},
    {"store", Operand::Extended, 1, [](Extended a, Extended, double) { return DoubleBitsText(Store(X::Raw(a))); }},
    {"roundint", Operand::Extended, 1, [](Extended a, Extended, double) { return Value(RoundToInteger(X::Raw(a))); }},
    {"scale", Operand::Extended, 2, [](Extended a, Extended b, double) { return Value(Scale(X::Raw(a), X::Raw(b))); }},
    {"ln", Operand::Extended, 1, [](Extended a, Extended, double) { return Value(Ln(X::Raw(a))); }},
    {"exp2m1", Operand::Extended, 1, [](Extended a, Extended, double) { return Value(Exp2Minus1(X::Raw(a))); }},
};

} // namespace

std::optional<std::string> ExtMode::Run(const std::vector<std::string_view>& fields)
{
    if (fields.empty())
        return std::nullopt;
    for (const ExtOperation& operation : kExtOperations) {
        if (operation.name != fields[0])
            continue;
        // For example, "add" needs three fields: its name and two operands.
        if (fields.size() != static_cast<std::size_t>(operation.operands) + 1)
            return std::nullopt;
        // Both extended operands start as zero, so "load", which reads only the double, still
        // passes initialized values.
        Extended a = X(0.0).Value(), b = a;
        double d = 0;
        if (operation.operand == Operand::Double) {
            const auto bits = ReadDoubleBits(fields[1]);
            if (!bits)
                return std::nullopt;
            d = *bits;
        } else {
            const auto first = ReadExtendedBits(fields[1]);
            // A one-operand operation reuses the first operand as the second, so only one field is
            // parsed.
            const auto second = operation.operands == 2 ? ReadExtendedBits(fields[2]) : first;
            if (!first || !second)
                return std::nullopt;
            a = FromBits(*first);
            b = FromBits(*second);
        }
        // The floating-point environment is reset just before each operation, after parsing, so
        // state left by an earlier line or by the parse does not carry into it.
        ResetFloatEnvironment();
        try {
            return operation.run(a, b, d);
        } catch (const Exception& error) {
            return Outcome(error);
        }
    }
    // An unknown operation name is treated like any other malformed line.
    return std::nullopt;
}

} // namespace rendite::cases
