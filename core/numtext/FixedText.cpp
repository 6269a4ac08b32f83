// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "numtext/FixedText.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>

#include "extended/Extended.h"
#include "numtext/PowersOfTen.h"

// The digits come from an 18-digit decimal form of the value (plus a carry
// digit), which is rounded half away from zero; nothing beyond those digits
// is ever shown. Only finite values of 10 or more are divided, so the
// arithmetic cannot fault and runs unchecked.

namespace rendite {
namespace {

using X = Ext<Unchecked>;

constexpr int kMaxWidth = 255;
constexpr int kMaxDecimals = 216;
constexpr int kDigitCount = 18;          // digits of D behind the carry digit
constexpr int kExponentFormOverhead = 8; // sign, point, 'E', exponent sign, four digits
constexpr std::uint64_t kCarryValue = 1'000'000'000'000'000'000; // 10^18

// ⌊b × 19728 / 65536⌋, the decimal exponent that binary exponent b suggests;
// 0.301025390625 is just below log10 2, so A never drops below 1.
constexpr int DecimalEstimate(int binaryExponent)
{
    return binaryExponent * 19728 / 65536;
}

// The E form is used from 2^120 ≈ 1.33 × 10^36 on, as the decimal exponent
// e ≥ 36: a binary exponent of 120 or more suggests 36 or more at once,
// while one of 119 suggests 35, after which A lies in [1, 13.3) and suggests
// nothing more.
constexpr int kExponentFormBinary = 120;
constexpr int kExponentFormFrom = DecimalEstimate(kExponentFormBinary);
static_assert(kExponentFormFrom == 36 && DecimalEstimate(kExponentFormBinary - 1) == 35);

// `text` padded on the left with blanks to `width` characters; never cut.
std::string PadLeft(std::string text, int width)
{
    const auto wanted = static_cast<std::size_t>(width);
    if (text.size() < wanted)
        text.insert(0, wanted - text.size(), ' ');
    return text;
}

// The binary exponent of `a`, a normal extended value: a lies in [2^b, 2^(b+1)).
int BinaryExponent(Extended a) noexcept
{
    return (ToBits(a).signExponent & kFloat80MaxExponent) - kFloat80Bias;
}

// A non-negative value brought below 16 by powers of ten, and the decimal
// exponent taken out of it.
struct Scaled {
    Extended mantissa; // in [1, 16) when exponent > 0, below 10 when it is 0
    int exponent;
};

// `a` (finite, ≥ 0) divided by ten to the power that its binary exponent
// suggests, again and again until the suggestion is 0.
Scaled ScaleBelowSixteen(Extended a)
{
    int exponent = 0;
    if (X::Raw(a) < X(10.0))
        return {a, exponent};
    for (;;) {
        const int estimate = DecimalEstimate(BinaryExponent(a));
        if (estimate == 0)
            return {a, exponent};
        a = OverPowerOfTen(X::Raw(a), static_cast<std::uint32_t>(estimate)).Value();
        exponent += estimate;
    }
}

// `whole`, an integral extended value in [0, 2^64), as an integer: read off
// its significand, which spares the x87 conversion and its two control-word
// loads.
std::uint64_t WholeBelowTwoToThe64(Extended whole) noexcept
{
    const Float80 bits = ToBits(whole);
    if (bits.significand == 0)
        return 0;
    return bits.significand >> (63 - BinaryExponent(whole)); // exponent 0..63
}

// The carry digit and the 18 digits of D = mantissa × 10^17, rounded at the
// n-th digit.
struct Digits {
    bool carry = false;                // D reached 10^18: a leading '1'
    std::array<char, kDigitCount> d{}; // D's digits, most significant first

    // D's digit i (0-based); the digits past the 18 are all '0'.
    char At(int i) const noexcept { return i < kDigitCount ? d[static_cast<std::size_t>(i)] : '0'; }
};

// D's digits, rounded half away from zero at digit n (n ≥ 1) when n < 18,
// with the digits past the n-th cleared.
Digits RoundedDigits(Extended mantissa, int n)
{
    const Extended whole = RoundToInteger(X::Raw(mantissa) * X::Raw(kPowersOfTen[17])).Value();
    std::uint64_t rest = WholeBelowTwoToThe64(whole); // below 1.6 × 10^18
    Digits digits;
    digits.carry = rest >= kCarryValue;
    if (digits.carry)
        rest -= kCarryValue;
    for (int i = kDigitCount - 1; i >= 0; --i, rest /= 10)
        digits.d[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
    if (n >= kDigitCount)
        return digits;

    const bool roundUp = digits.At(n) >= '5';
    std::fill(digits.d.begin() + n, digits.d.end(), '0');
    if (roundUp) {
        int i = n - 1;
        for (; i >= 0 && digits.d[static_cast<std::size_t>(i)] == '9'; --i)
            digits.d[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++digits.d[static_cast<std::size_t>(i)];
        else
            digits.carry = true; // D below 6 × 10^17 when a carry is already there: no second one
    }
    return digits;
}

// The E form: sign or blank, one digit, '.', s − 1 digits, 'E', the signed
// exponent in four digits; s = width − 8 kept within 2..18.
std::string ExponentForm(bool negative, const Scaled& scaled, int width)
{
    const int significant = std::clamp(width - kExponentFormOverhead, 2, kDigitCount);
    const Digits digits = RoundedDigits(scaled.mantissa, significant);

    std::string shown;
    if (digits.carry)
        shown += '1';
    for (int i = 0; static_cast<int>(shown.size()) < significant; ++i)
        shown += digits.At(i);
    const int exponent = scaled.exponent + (digits.carry ? 1 : 0);

    std::string text(1, negative ? '-' : ' ');
    text += shown[0];
    text += '.';
    text.append(shown, 1);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent); // at most 4933
    for (int unit = 1000; unit > 0; unit /= 10)
        text += static_cast<char>('0' + magnitude / unit % 10);
    return text;
}

// The fixed form: sign, integer digits (a carry digit first when there is
// one), then '.' and the decimals when there are any.
std::string FixedForm(bool negative, const Scaled& scaled, int decimals)
{
    const int integerDigits = scaled.exponent + 1;
    const Digits digits = RoundedDigits(scaled.mantissa, integerDigits + decimals);

    std::string text;
    if (negative)
        text += '-';
    if (digits.carry)
        text += '1';
    for (int i = 0; i < integerDigits; ++i)
        text += digits.At(i);
    if (decimals > 0) {
        text += '.';
        for (int i = integerDigits; i < integerDigits + decimals; ++i)
            text += digits.At(i);
    }
    return text;
}

} // namespace

// A negative Width counts as 0 (no padding) and negative Decimals as 0 (no
// point). The longest text, a sign, 37 integer digits (carry digit and
// e + 1 = 36), the point and 216 decimals, is 255 characters.
std::string FixedText(Extended Value, int Width, int Decimals)
{
    const int width = std::clamp(Width, 0, kMaxWidth);
    const int decimals = std::clamp(Decimals, 0, kMaxDecimals);
    if (IsNaN(Value))
        return PadLeft("Nan", width);
    const bool negative = SignBit(Value);
    if (!IsFinite(Value))
        return PadLeft(negative ? "-Inf" : "+Inf", width);

    const Scaled scaled = ScaleBelowSixteen(Abs(X::Raw(Value)).Value());
    if (scaled.exponent >= kExponentFormFrom)
        return PadLeft(ExponentForm(negative, scaled, width), width);
    return PadLeft(FixedForm(negative, scaled, decimals), width);
}

} // namespace rendite
