// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "numtext/ReadNumber.h"

#include <algorithm>
#include <cstdint>

#include "extended/Extended.h"
#include "numtext/PowersOfTen.h"

namespace rendite {
namespace {

// Whether `c` is one of the digits '0' to '9' (bytes only, no locale).
bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr std::int32_t kScaleLimit = static_cast<std::int32_t>(kPowerOfTenLimit);

// Exponent digits saturate here. Beyond it every exponent gives the same
// clamped scale (see ClampedScale): a text has fewer decimal places than
// this less the limit.
constexpr std::uint64_t kExponentCap = std::uint64_t{1} << 63;
static_assert(std::string_view().max_size() <= kExponentCap - kPowerOfTenLimit);

// k = ±exponent − places, the power of ten the digits are scaled by, held
// at ±kScaleLimit when it reaches beyond: from there on all values are too
// large, or too small, alike.
std::int32_t ClampedScale(std::uint64_t exponent, bool negativeExponent, std::uint64_t places) noexcept
{
    const std::uint64_t limit = kPowerOfTenLimit;
    if (negativeExponent)
        return exponent >= limit || places >= limit - exponent ? -kScaleLimit
                                                               : -static_cast<std::int32_t>(exponent + places);
    if (exponent >= places)
        return static_cast<std::int32_t>(std::min(exponent - places, limit));
    return places - exponent >= limit ? -kScaleLimit : -static_cast<std::int32_t>(places - exponent);
}

// The reader's position in the text and what it has accumulated so far,
// under the arithmetic policy P.
template <class P>
struct Reading {
    using X = Ext<P>;

    std::string_view text;
    std::size_t next = 0; // index of the next character
    X value = X(0.0);     // the digits so far, as a whole number

    bool AtEnd() const noexcept { return next == text.size(); }

    // Whether the next character is `c`.
    bool NextIs(char c) const noexcept { return !AtEnd() && text[next] == c; }

    // Whether the next character is `a` or `b`.
    bool NextIsOneOf(char a, char b) const noexcept { return NextIs(a) || NextIs(b); }

    // The result of stopping at the next character (length + 1 at the end):
    // the digits as a whole number, without sign, point or exponent.
    NumberReading Stop() const
    {
        P::Screen(value.Value());
        return {value.Value(), next + 1};
    }

    // The count of digits taken; each one makes value := value × 10 + digit,
    // which under Checked raises EOverflow where it leaves the extended range.
    std::size_t TakeDigits()
    {
        const std::size_t first = next;
        for (; !AtEnd() && IsDigit(text[next]); ++next)
            value = value * X(10.0) + X(static_cast<double>(text[next] - '0'));
        return next - first;
    }

    // The exponent digits, saturating at kExponentCap.
    std::uint64_t TakeExponentDigits() noexcept
    {
        std::uint64_t exponent = 0;
        for (; !AtEnd() && IsDigit(text[next]); ++next) {
            const auto digit = static_cast<std::uint64_t>(text[next] - '0');
            exponent = exponent > (kExponentCap - digit) / 10 ? kExponentCap : exponent * 10 + digit;
        }
        return exponent;
    }
};

// `value` × 10^k, done as the tables' factors. Zero stays zero whatever k;
// from k = −kScaleLimit down every value is zero, and from k = kScaleLimit
// up every other value overflows: it is a whole number, at least 1, so
// 10^(kScaleLimit − 1) times it is already beyond the range, and that
// product raises the EOverflow.
template <class P>
Extended TimesTenToThe(Ext<P> value, std::int32_t k)
{
    P::Screen(value.Value()); // digits that overflowed fault even where k discards them
    if (IsZero(value.Value()) || k <= -kScaleLimit)
        return Ext<P>(0.0).Value();
    const Extended scaled =
        k >= 0 ? TimesPowerOfTen(value, static_cast<std::uint32_t>(std::min(k, kScaleLimit - 1))).Value()
               : OverPowerOfTen(value, static_cast<std::uint32_t>(-k)).Value();
    P::Screen(scaled);
    return scaled;
}

// Overflow is the only fault the reader's operations can have (their
// operands are finite, the divisors non-zero), it leaves an infinity under
// round-to-nearest, and every later operation keeps the infinity: so under
// Unchecked, screening the values read proves them clean.
template <class P>
NumberReading ReadNumberWith(std::string_view Text)
{
    if (Text.empty())
        return {Ext<P>(0.0).Value(), 1};

    Reading<P> reading{Text};
    while (reading.NextIs(' '))
        ++reading.next;
    const bool negative = reading.NextIs('-');
    if (reading.NextIsOneOf('-', '+'))
        ++reading.next;
    if (reading.AtEnd())
        return reading.Stop();

    reading.TakeDigits();
    std::size_t places = 0;
    if (reading.NextIs('.')) {
        ++reading.next;
        places = reading.TakeDigits();
    }

    std::uint64_t exponent = 0;
    bool negativeExponent = false;
    if (reading.NextIsOneOf('E', 'e')) {
        ++reading.next;
        negativeExponent = reading.NextIs('-');
        if (reading.NextIsOneOf('-', '+'))
            ++reading.next;
        if (reading.AtEnd() || !IsDigit(Text[reading.next]))
            return reading.Stop();
        exponent = reading.TakeExponentDigits();
    }
    if (!reading.AtEnd())
        return reading.Stop();

    const Ext<P> magnitude = Ext<P>::Raw(TimesTenToThe(reading.value, ClampedScale(exponent, negativeExponent, places)));
    return {(negative ? -magnitude : magnitude).Value(), 0};
}

} // namespace

// Unchecked first, which needs no look at the status word; on an overflow
// again checked, which raises EOverflow at the operation that caused it.
// Not RunChecked: the unchecked reading proves itself by Screen alone, so it
// needs none of the flag clearing RunChecked does first, which costs a
// quarter of a reading.
NumberReading ReadNumber(std::string_view Text)
{
    try {
        return ReadNumberWith<Unchecked>(Text);
    } catch (const UncheckedFault&) {
    }
    arith::ClearFlags();
    return ReadNumberWith<Checked>(Text);
}

} // namespace rendite
