// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "HexFloat.h"

#include "CaseText.h"

#include <cstdint>
#include <cstring>

namespace rendite::cases {

namespace {

// The lowercase digits serve the printf-style %a texts, and the uppercase ones the raw bit texts.
constexpr char kDigits[] = "0123456789abcdef";
constexpr char kUpperDigits[] = "0123456789ABCDEF";

std::string SignedExponent(int exponent)
{
    // The sign is always written, so exponent 0 gives "+0" as %a writes it.
    return (exponent < 0 ? "-" : "+") + std::to_string(exponent < 0 ? -exponent : exponent);
}

// "0x" digit, then `bits` hex digits of `fraction` (most significant first)
// with trailing zeros dropped, then the exponent.
std::string HexForm(bool negative, unsigned lead, std::uint64_t fraction, int digits, int exponent)
{
    std::string text = negative ? "-0x" : "0x";
    text += kDigits[lead];
    // Zero digits are dropped from the low end. A double 12 has 13 digits 8000000000000 and keeps
    // only "8".
    while (digits > 0 && (fraction & 0xF) == 0) {
        fraction >>= 4;
        --digits;
    }
    // With no digit left, no point is written, so a double 0.5 becomes "0x1p-1".
    if (digits > 0) {
        text += '.';
        for (int i = digits - 1; i >= 0; --i)
            text += kDigits[(fraction >> (4 * i)) & 0xF];
    }
    return text + 'p' + SignedExponent(exponent);
}

// `count` hex digits of `text` as a number; nothing unless all are digits.
std::optional<std::uint64_t> HexNumber(std::string_view text, std::size_t count)
{
    // The caller's count is at most 16, so the value always fits 64 bits.
    if (text.size() != count)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return value;
}

std::string HexDigits(std::uint64_t value, int count)
{
    std::string text(static_cast<std::size_t>(count), '0');
    // The digits are filled from the right, and only the lowest `count` digits of `value` are
    // kept.
    for (int i = count - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kUpperDigits[value & 0xF];
    return text;
}

// sign × significand × 2^exponent, the significand's 64 bits (top bit set)
// followed by a rounding bit and a sticky bit, rounded to the nearest
// extended value, ties to even; beyond the range, infinity.
Float80 Rounded(bool negative, std::uint64_t significand, bool round, bool sticky, long exponent)
{
    const std::uint16_t sign = negative ? kFloat80SignBit : 0;
    // The significand's top bit weighs 2^63, hence the 63. The value 1 arrives as significand
    // 0x8000000000000000 with exponent −63 and gets biased kFloat80Bias.
    long biased = exponent + 63 + kFloat80Bias;
    if (biased < 1) { // denormal: shift to the exponent of the smallest normal
        const long shift = 1 - biased;
        biased = 0;
        // Each shift moves the lowest significand bit into `round` and the old round bit into
        // `sticky`. The loop stops early once the significand and round bit are both zero, since
        // further shifts change nothing.
        for (long i = 0; i < shift && (significand != 0 || round); ++i) {
            sticky = sticky || round;
            round = significand & 1;
            significand >>= 1;
        }
    }
    // Round up when the dropped part exceeds one half, or equals one half and the kept low bit is
    // odd, which gives ties to even.
    if (round && (sticky || (significand & 1))) {
        // An all-ones significand wraps to zero. It becomes 2^63 at the next exponent.
        if (++significand == 0) { // carried out of the top bit
            significand = kFloat80IntegerBit;
            ++biased;
        } else if (biased == 0 && significand == kFloat80IntegerBit) {
            biased = 1; // rounded up into the normal range
        }
    }
    // The result keeps its sign, and an infinity has only the integer bit set in its significand.
    if (biased >= kFloat80MaxExponent)
        return {kFloat80IntegerBit, static_cast<std::uint16_t>(sign | kFloat80MaxExponent)};
    return {significand, static_cast<std::uint16_t>(sign | biased)};
}

} // namespace

std::string ExtendedHexText(Float80 value)
{
    const bool negative = (value.signExponent & kFloat80SignBit) != 0;
    const int biased = value.signExponent & kFloat80MaxExponent;
    const bool integerBit = (value.significand & kFloat80IntegerBit) != 0;
    // Only a significand of exactly the integer bit is infinity. Every other pattern at the top
    // exponent prints as nan.
    if (biased == kFloat80MaxExponent)
        return value.significand == kFloat80IntegerBit ? (negative ? "-inf" : "inf") : (negative ? "-nan" : "nan");
    // A normal exponent with the integer bit clear is an unnormal.
    if (biased != 0 && !integerBit)
        return negative ? "-nan" : "nan";
    if (biased == 0 && value.significand == 0)
        return negative ? "-0x0p+0" : "0x0p+0";
    // The lead digit holds the significand's top four bits, three places above the integer bit.
    // Denormals share the smallest normal's exponent, so the value 1 gives exponent kFloat80Bias −
    // kFloat80Bias − 3 = −3.
    const int exponent = (biased == 0 ? 1 : biased) - kFloat80Bias - 3;
    return HexForm(negative, static_cast<unsigned>(value.significand >> 60), value.significand & 0x0FFFFFFFFFFFFFFF, 15,
                   exponent);
}

std::string DoubleHexText(double value)
{
    std::uint64_t bits;
    // memcpy reads the double's bits without breaking aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
    if (biased == 0x7FF)
        return fraction == 0 ? (negative ? "-inf" : "inf") : (negative ? "-nan" : "nan");
    if (biased == 0 && fraction == 0)
        return negative ? "-0x0p+0" : "0x0p+0";
    // The lead digit is 1 for a normal double and 0 for a denormal, and a denormal uses exponent 1
    // − 1023 = −1022.
    return HexForm(negative, biased == 0 ? 0 : 1, fraction, 13, (biased == 0 ? 1 : biased) - 1023);
}

std::optional<Float80> ReadHexFloat(std::string_view text)
{
    // The words are matched before the sign is taken off. "-nan" then fails the "0x" test, so
    // "nan" is the only NaN accepted, and it gives one fixed positive pattern.
    if (text == "inf" || text == "+inf")
        return Float80{kFloat80IntegerBit, kFloat80MaxExponent};
    if (text == "-inf")
        return Float80{kFloat80IntegerBit, kFloat80SignBit | kFloat80MaxExponent};
    if (text == "nan")
        return Float80{0xC000000000000000, kFloat80MaxExponent};

    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // At least one character must follow "0x".
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    text.remove_prefix(2);

    // The digits as a significand of 64 bits plus a rounding and a sticky
    // bit; `exponent` counts the binary places the digits are shifted by.
    std::uint64_t significand = 0;
    bool round = false, sticky = false;
    long exponent = 0;
    int bits = 0; // significant bits taken so far, at most 66
    bool anyDigit = false, point = false;
    for (; !text.empty(); text.remove_prefix(1)) {
        const char c = text[0];
        // A second point is not skipped. It ends the digits and then fails the 'p' test.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        const int digit = HexDigit(c);
        if (digit < 0)
            break;
        anyDigit = true;
        for (int b = 3; b >= 0; --b) {
            const bool bit = (digit >> b) & 1;
            // Zero bits before the first set bit only move the point. "0x0.01" lowers the exponent
            // by 7 zero bits plus 1 for the set bit, giving significand 1 and exponent −8, that
            // is, 2^−8.
            if (bits == 0 && !bit) { // leading zeros: only the position counts
                if (point)
                    --exponent;
                continue;
            }
            if (bits < 64) {
                significand = significand << 1 | (bit ? 1 : 0);
                ++bits;
                if (point)
                    --exponent;
            } else {
                // The 65th significant bit is the rounding bit, and all later bits fold into
                // sticky. Dropped bits before the point still raise the exponent by one each.
                if (bits == 64) {
                    round = bit;
                    ++bits;
                } else {
                    sticky = sticky || bit;
                }
                if (!point)
                    ++exponent;
            }
        }
    }
    // "0x." and "0xp3" have no digits and fail here.
    if (!anyDigit)
        return std::nullopt;

    long binaryExponent = 0;
    // The exponent is optional, so "0x1" reads as 1.
    if (!text.empty()) {
        if (text[0] != 'p' && text[0] != 'P')
            return std::nullopt;
        text.remove_prefix(1);
        bool negativeExponent = false;
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
            negativeExponent = text[0] == '-';
            text.remove_prefix(1);
        }
        if (text.empty())
            return std::nullopt;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return std::nullopt;
            // Digits stop accumulating at a million, so the long cannot overflow. The value still
            // rounds to infinity or zero.
            if (binaryExponent < 1'000'000) // far beyond any extended value
                binaryExponent = binaryExponent * 10 + (c - '0');
        }
        if (negativeExponent)
            binaryExponent = -binaryExponent;
    }

    // All-zero digits give a signed zero, whatever the exponent.
    if (bits == 0)
        return Float80{0, static_cast<std::uint16_t>(negative ? kFloat80SignBit : 0)};
    // Normalise: the first significant bit on top.
    const int missing = 64 - (bits > 64 ? 64 : bits);
    significand <<= missing;
    return Rounded(negative, significand, round, sticky, exponent - missing + binaryExponent);
}

std::string ExtendedBitsText(Float80 value)
{
    return HexDigits(value.signExponent, 4) + HexDigits(value.significand, 16);
}

std::optional<Float80> ReadExtendedBits(std::string_view text)
{
    // The length is checked first, so each part below gets exactly its 4 or 16 digits.
    if (text.size() != 20)
        return std::nullopt;
    const auto signExponent = HexNumber(text.substr(0, 4), 4);
    const auto significand = HexNumber(text.substr(4), 16);
    if (!signExponent || !significand)
        return std::nullopt;
    return Float80{*significand, static_cast<std::uint16_t>(*signExponent)};
}

std::string DoubleBitsText(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return HexDigits(bits, 16);
}

std::optional<double> ReadDoubleBits(std::string_view text)
{
    // HexNumber requires exactly 16 digits, so "3FF" or a 17-digit text fails.
    const auto bits = HexNumber(text, 16);
    if (!bits)
        return std::nullopt;
    double value;
    std::memcpy(&value, &*bits, sizeof value);
    return value;
}

} // namespace rendite::cases
