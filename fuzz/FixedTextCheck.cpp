// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "FixedTextCheck.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "FuzzCheck.h"
#include "extended/Exception.h"
#include "numtext/ReadNumber.h"

namespace rendite::fuzz {

namespace {

using Quad = __float128;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^n in binary128: well within a unit of the extended values compared.
Quad PowerOfTen(int n)
{
    Quad result = 1, base = 10;
    for (unsigned magnitude = n < 0 ? -n : n; magnitude != 0; magnitude >>= 1, base *= base)
        if (magnitude & 1)
            result *= base;
    return n < 0 ? 1 / result : result;
}

Quad Abs(Quad x) { return x < 0 ? -x : x; }

int DigitCount(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), IsDigit));
}

// The decimal exponent of x > 0: 10^E <= x < 10^(E+1).
int DecimalExponent(Quad x)
{
    int e = static_cast<int>(std::floor(std::log10(static_cast<long double>(x))));
    while (PowerOfTen(e) > x)
        --e;
    while (PowerOfTen(e + 1) <= x)
        ++e;
    return e;
}

// `text` without its padding, and a problem when the padding is wrong.
std::string Unpadded(const std::string& text, int width, std::string& problem)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::string body = first == std::string::npos ? std::string() : text.substr(first);
    const std::size_t wanted = static_cast<std::size_t>(std::max(width, 0));
    if (body.size() < wanted ? text.size() != wanted : text.size() != body.size())
        problem = Format("padded to %zu characters, not to the width %d", text.size(), width);
    return body;
}

// The reading of a written text; a problem when it does not read as a whole
// number. `overflowed` tells that the reading raised EOverflow (no problem
// yet: a value next to the extended range may round beyond it).
std::string ReadBack(const std::string& text, long double& value, bool& overflowed)
{
    overflowed = false;
    try {
        const NumberReading reading = ReadNumber(text);
        if (reading.StopPosition != 0)
            return Format("does not read back as a number (stop position %zu)", reading.StopPosition);
        value = reading.Value;
        return {};
    } catch (const Exception& error) {
        overflowed = std::string_view(error.ClassName()) == "EOverflow";
        return overflowed ? std::string() : std::string("reading it back raised ") + error.ClassName();
    }
}

std::string SpecialProblem(long double value, int width, const std::string& text)
{
    const char* word = std::isnan(value) ? "Nan" : std::signbit(value) ? "-Inf" : "+Inf";
    std::string wanted = word;
    if (static_cast<int>(wanted.size()) < width)
        wanted.insert(0, static_cast<std::size_t>(width) - wanted.size(), ' ');
    return text == wanted ? std::string() : "not \"" + wanted + "\"";
}

// The fixed form: [-]digits[.decimals], digits without a leading zero
// unless there is only one. Reads back within half a unit of the last digit
// shown, or of the 18th significant one where more are shown.
std::string FixedFormProblem(long double value, int width, int decimals, const std::string& text)
{
    std::string problem;
    const std::string body = Unpadded(text, width, problem);
    if (!problem.empty())
        return problem;
    std::size_t i = 0;
    const bool minus = !body.empty() && body[0] == '-';
    if (minus != static_cast<bool>(std::signbit(value)))
        return minus ? "a minus sign on a positive value" : "no minus sign on a negative value";
    i += minus ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < body.size() && IsDigit(body[i]))
        ++i;
    const std::size_t integerDigits = i - integerStart;
    if (integerDigits == 0)
        return "no integer digit";
    if (integerDigits > 1 && body[integerStart] == '0')
        return "a leading zero";
    if (decimals > 0) {
        if (i == body.size() || body[i] != '.')
            return "no decimal point";
        ++i;
        const std::size_t decimalStart = i;
        while (i < body.size() && IsDigit(body[i]))
            ++i;
        if (i - decimalStart != static_cast<std::size_t>(decimals))
            return Format("%zu decimals, not %d", i - decimalStart, decimals);
    }
    if (i != body.size())
        return "characters after the number";

    long double read = 0;
    bool overflowed = false;
    problem = ReadBack(text, read, overflowed);
    if (!problem.empty())
        return problem;
    if (overflowed)
        return "reading it back raised EOverflow";
    // The digits shown are those of the 18-digit form (its first digit the
    // first integer digit, the units digit below 10; beyond its 18 digits
    // only zeros are shown), rounded half up where fewer are shown. So the
    // text lies within half a unit of its 18th digit of the value, and,
    // where fewer digits are shown, within a further half unit of the last
    // one shown. On top comes the inexactness of the extended arithmetic: the
    // writer's (scaling by powers of ten, forming the 18 digits) a few units
    // of 2^-64 of the value, the reader's up to one such unit for every
    // digit it accumulates (each × 10 + d rounds once the digits pass 2^64)
    // and for each power of ten it scales by.
    const Quad exact = value, back = read;
    const Quad magnitude = std::max(Abs(exact), Abs(back));
    int firstDigit = 0;
    if (magnitude >= 10)
        firstDigit = DecimalExponent(magnitude);
    const Quad eighteenth = PowerOfTen(firstDigit - 17);
    const Quad last = PowerOfTen(-decimals);
    const Quad unit = std::max(last, eighteenth);
    const Quad inexactness = magnitude * static_cast<Quad>(DigitCount(text) + 16) * static_cast<Quad>(0x1p-64L);
    const Quad tolerance = eighteenth / 2 + (last > eighteenth ? last / 2 : 0) + inexactness;
    if (Abs(back - exact) > tolerance)
        return Format("reads back as %La, off by %.3Lg units of the last digit that counts", read,
                      static_cast<long double>(Abs(back - exact) / unit));
    return {};
}

// The exponent form: sign or blank, d.ddd with s digits in all, 'E', '+',
// four exponent digits. Reads back within half a unit of the last digit
// shown plus half a unit of the 18th (the digits are rounded from the
// rounded 18-digit form); where the carry digit is shown first, its rounding
// acted on the next, hidden digit, and one unit replaces the half.
std::string ExponentFormProblem(long double value, int width, const std::string& text)
{
    const int significant = std::clamp(width - 8, 2, 18);
    std::string problem;
    std::string body = text;
    const std::size_t wanted = static_cast<std::size_t>(std::max(width, significant + 8));
    if (text.size() != wanted)
        return Format("%zu characters, not %zu", text.size(), wanted);
    body = text.substr(wanted - static_cast<std::size_t>(significant + 8));
    if (text.find_first_not_of(' ') < wanted - static_cast<std::size_t>(significant + 8))
        return "the padding holds other characters than blanks";
    const char sign = std::signbit(value) ? '-' : ' ';
    if (body[0] != sign)
        return Format("sign character '%c', not '%c'", body[0], sign);
    if (!IsDigit(body[1]) || body[1] == '0' || body[2] != '.')
        return "no leading digit 1-9 and point";
    for (int d = 0; d < significant - 1; ++d)
        if (!IsDigit(body[static_cast<std::size_t>(3 + d)]))
            return "a non-digit among the digits";
    const std::size_t e = static_cast<std::size_t>(significant + 2);
    if (body[e] != 'E' || body[e + 1] != '+')
        return "no 'E+'";
    for (std::size_t d = e + 2; d < e + 6; ++d)
        if (!IsDigit(body[d]))
            return "not four exponent digits";

    long double read = 0;
    bool overflowed = false;
    problem = ReadBack(text, read, overflowed);
    if (!problem.empty())
        return problem;
    const int exponent = std::stoi(body.substr(e + 2));
    const Quad unit = PowerOfTen(exponent - significant + 1);
    const Quad exact = value, back = read;
    const bool carryShown = body[1] == '1' && Abs(exact) >= PowerOfTen(exponent);
    const Quad inexactness = Abs(exact) * static_cast<Quad>(DigitCount(text) + 16) * static_cast<Quad>(0x1p-64L);
    // The shown digits are rounded from the 18-digit form, itself rounded.
    const Quad eighteenth = PowerOfTen(exponent - 17);
    const Quad tolerance = (carryShown ? unit : unit / 2) + eighteenth / 2 + inexactness;
    if (overflowed) // right only where the text's value may lie beyond the extended range
        return Abs(exact) + tolerance > static_cast<Quad>(LDBL_MAX) ? std::string() : "reading it back raised EOverflow";
    if (Abs(back - exact) > tolerance)
        return Format("reads back as %La, off by %.3Lg units of the last digit shown", read,
                      static_cast<long double>(Abs(back - exact) / unit));
    return {};
}

} // namespace

std::string FixedTextProblem(long double value, int width, int decimals, const std::string& text)
{
    if (text.size() > 255)
        return Format("%zu characters, more than 255", text.size());
    width = std::min(width, 255);
    decimals = std::min(decimals, 216);
    if (!std::isfinite(value))
        return SpecialProblem(value, width, text);
    int binaryExponent = 0;
    std::frexp(value, &binaryExponent); // |value| in [2^(b-1), 2^b)
    if (value != 0 && binaryExponent - 1 >= 120)
        return ExponentFormProblem(value, width, text);
    return FixedFormProblem(value, width, decimals, text);
}

} // namespace rendite::fuzz
