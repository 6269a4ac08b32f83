#include "CaseModes.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "CaseText.h"
#include "extended/Exception.h"
#include "numtext/FixedText.h"
#include "numtext/ReadNumber.h"
#include "yield/BondYield.h"

namespace rendite::cases {

namespace {

// How an error that left the code under test is reported.
std::string Outcome(const Exception& error)
{
    return std::string(error.ClassName()) + ": " + error.what();
}

// The whole of `field` as a C floating literal, read by `parse` (strtod or strtold).
template <class T>
std::optional<T> ParseFloat(std::string_view field, T (*parse)(const char*, char**))
{
    const std::string text(field);
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const T value = parse(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view field)
{
    int value = 0;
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

    std::string outcome = "ok";
    try {
        caption_ = RunCalculation(inputs_, *rate, *years, *price).Caption;
    } catch (const Exception& error) {
        outcome = Outcome(error);
    }
    return Escape(caption_) + '\t' + outcome + '\t' + Format("%a", inputs_.Rate) + '\t' + Format("%a", inputs_.Years) +
           '\t' + Format("%a", inputs_.Price);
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
        return Format("%La", reading.Value) + '\t' + std::to_string(reading.StopPosition);
    } catch (const Exception& error) {
        return Outcome(error);
    }
}

std::optional<std::string> FixedMode::Run(const std::vector<std::string_view>& fields)
{
    if (fields.size() != 3)
        return std::nullopt;
    const auto value = ParseFloat<long double>(fields[0], std::strtold);
    const auto width = ParseInt(fields[1]);
    const auto decimals = ParseInt(fields[2]);
    if (!value || !width || !decimals)
        return std::nullopt;
    return Escape(FixedText(*value, *width, *decimals));
}

std::optional<std::string> YieldMode::Run(const std::vector<std::string_view>& fields)
{
    if (fields.size() != 3)
        return std::nullopt;
    const auto rate = ParseFloat<double>(fields[0], std::strtod);
    const auto years = ParseFloat<double>(fields[1], std::strtod);
    const auto price = ParseFloat<double>(fields[2], std::strtod);
    if (!rate || !years || !price)
        return std::nullopt;
    try {
        return Format("%a", BondYield(*rate, *years, *price));
    } catch (const Exception& error) {
        return Outcome(error);
    }
}

} // namespace rendite::cases
