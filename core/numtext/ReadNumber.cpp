#include "numtext/ReadNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "extended/Extended.h"
#include "numtext/PowersOfTen.h"

namespace rendite {
namespace {

// Under Unchecked, throws UncheckedFault when `x` shows that an operation
// overflowed. Overflow is the only fault the reader's operations can have
// (their operands are finite, the divisors non-zero), it leaves an infinity
// under round-to-nearest, and every later operation keeps the infinity.
template <class P>
void ProveFinite(long double x)
{
    if constexpr (std::is_same_v<P, Unchecked>) {
        if (std::isinf(x)) [[unlikely]]
            throw UncheckedFault{};
    }
}

// Whether `c` is one of the digits '0' to '9' (bytes only, no locale).
bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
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
        ProveFinite<P>(value.Value());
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

    // The exponent digits, wrapping around as a 32-bit integer does.
    std::uint32_t TakeExponentDigits() noexcept
    {
        std::uint32_t exponent = 0;
        for (; !AtEnd() && IsDigit(text[next]); ++next)
            exponent = exponent * 10u + static_cast<std::uint32_t>(text[next] - '0');
        return exponent;
    }
};

// `value` × 10^k, done as the tables' factors; infinity from k = 5120 on and
// zero from k = −5120 down, whatever the value.
template <class P>
long double TimesTenToThe(Ext<P> value, std::int32_t k)
{
    ProveFinite<P>(value.Value()); // digits that overflowed fault even where k discards them
    constexpr std::int32_t kLimit = static_cast<std::int32_t>(kPowerOfTenLimit);
    if (k >= kLimit)
        return std::numeric_limits<long double>::infinity();
    if (k <= -kLimit)
        return 0.0L;
    const long double scaled = k >= 0 ? TimesPowerOfTen(value, static_cast<std::uint32_t>(k)).Value()
                                      : OverPowerOfTen(value, static_cast<std::uint32_t>(-k)).Value();
    ProveFinite<P>(scaled);
    return scaled;
}

// Sums of exponent and decimal places are taken modulo 2^32 and read as a
// signed 32-bit integer, so absurdly long exponents wrap around instead of
// saturating.
template <class P>
NumberReading ReadNumberWith(std::string_view Text)
{
    if (Text.empty())
        return {0.0L, 1};

    Reading<P> reading{Text};
    while (reading.NextIs(' '))
        ++reading.next;
    const bool negative = reading.NextIs('-');
    if (reading.NextIsOneOf('-', '+'))
        ++reading.next;
    if (reading.AtEnd())
        return reading.Stop();

    reading.TakeDigits();
    std::uint32_t places = 0;
    if (reading.NextIs('.')) {
        ++reading.next;
        places = static_cast<std::uint32_t>(reading.TakeDigits());
    }

    std::uint32_t exponent = 0;
    if (reading.NextIsOneOf('E', 'e')) {
        ++reading.next;
        const bool negativeExponent = reading.NextIs('-');
        if (reading.NextIsOneOf('-', '+'))
            ++reading.next;
        if (reading.AtEnd() || !IsDigit(Text[reading.next]))
            return reading.Stop();
        exponent = reading.TakeExponentDigits();
        if (negativeExponent)
            exponent = 0u - exponent;
    }
    if (!reading.AtEnd())
        return reading.Stop();

    const long double magnitude = TimesTenToThe(reading.value, static_cast<std::int32_t>(exponent - places));
    return {negative ? -magnitude : magnitude, 0};
}

} // namespace

// Read unchecked first, which needs no look at the status word (slow on
// the x87); should the value show an overflow, read again checked, which
// raises EOverflow at the operation that caused it.
NumberReading ReadNumber(std::string_view Text)
{
    try {
        return ReadNumberWith<Unchecked>(Text);
    } catch (const UncheckedFault&) {
    }
    x87::ClearFlags();
    return ReadNumberWith<Checked>(Text);
}

} // namespace rendite
