// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "numtext/PowersOfTen.h"

#include <cstddef>

// The tables are computed at compile time from exact integers: 10^n is
// 5^n × 2^n, so its significand is 5^n rounded to 64 bits, and 5^n is built
// exactly in a fixed-size big integer. No decimal literal is parsed.

namespace rendite {
namespace {

// A natural number of up to kLimbs × 32 bits, little-endian limbs.
class BigNatural {
public:
    static constexpr std::size_t kLimbs = 340; // 5^4608 needs 10700 bits

    constexpr explicit BigNatural(std::uint32_t value) { limb_[0] = value; }

    // The number multiplied by `factor` in place.
    constexpr void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limb_[i]} * factor + carry;
            limb_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limb_[size_++] = static_cast<std::uint32_t>(carry); // no constant expression once full
    }

    // The count of significant bits (0 for zero).
    constexpr int BitLength() const
    {
        std::uint32_t top = limb_[size_ - 1];
        int bits = static_cast<int>(size_ - 1) * 32;
        while (top != 0) {
            ++bits;
            top >>= 1;
        }
        return bits;
    }

    // Bit `i` (0 = least significant).
    constexpr bool Bit(int i) const { return (limb_[static_cast<std::size_t>(i) / 32] >> (i % 32)) & 1u; }

    // Whether any bit below bit `i` is set.
    constexpr bool AnyBitBelow(int i) const
    {
        for (int j = 0; j < i; ++j)
            if (Bit(j))
                return true;
        return false;
    }

    // Bits [low, low + 64) as an integer.
    constexpr std::uint64_t Bits64From(int low) const
    {
        std::uint64_t bits = 0;
        for (int j = 63; j >= 0; --j)
            bits = (bits << 1) | (low + j < BitLength() && Bit(low + j) ? 1u : 0u);
        return bits;
    }

private:
    std::uint32_t limb_[kLimbs] = {};
    std::size_t size_ = 1;
};

// 5^n, exactly.
constexpr BigNatural PowerOfFive(std::uint32_t n)
{
    constexpr std::uint32_t kFiveToThe13 = 1220703125; // the largest power of 5 in 32 bits
    BigNatural power(1);
    for (; n >= 13; n -= 13)
        power.MultiplyBy(kFiveToThe13);
    for (; n > 0; --n)
        power.MultiplyBy(5);
    return power;
}

// 10^n rounded to the nearest extended value, ties to even.
constexpr Extended NearestPowerOfTen(std::uint32_t n)
{
    const BigNatural five = PowerOfFive(n);
    const int length = five.BitLength();
    int exponent = static_cast<int>(n); // the factor 2^n
    std::uint64_t significand = five.Bits64From(0);
    if (length > 64) {
        const int dropped = length - 64;
        significand = five.Bits64From(dropped);
        exponent += dropped;
        const bool half = five.Bit(dropped - 1);
        const bool beyondHalf = five.AnyBitBelow(dropped - 1);
        if (half && (beyondHalf || (significand & 1u))) {
            if (++significand == 0) { // rounded up to 2^64
                significand = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
    }
    if (length < 64) { // exact: normalise, the integer bit on top
        significand <<= 64 - length;
        exponent -= 64 - length;
    }
    return arith::MakeExtended(significand, exponent);
}

// The table of 10^(step × i) for i = 0..N-1.
template <std::size_t N>
constexpr std::array<Extended, N> PowersOfTenTable(std::uint32_t step)
{
    std::array<Extended, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = NearestPowerOfTen(step * static_cast<std::uint32_t>(i));
    return table;
}

} // namespace

constexpr std::array<Extended, 32> kPowersOfTen = PowersOfTenTable<32>(1);
constexpr std::array<Extended, 16> kPowersOfTen32 = PowersOfTenTable<16>(32);
constexpr std::array<Extended, 10> kPowersOfTen512 = PowersOfTenTable<10>(512);

// The three factors cover every exponent below the limit.
static_assert(kPowerOfTenLimit == 512 * kPowersOfTen512.size());
static_assert(kPowersOfTen.size() * kPowersOfTen32.size() == 512);

} // namespace rendite
