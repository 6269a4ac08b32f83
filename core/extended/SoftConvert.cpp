// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "extended/SoftExtended.h"
#include "extended/SoftOperand.h"

#include <cstring>

namespace rendite::soft {

using namespace detail;

namespace {

constexpr int kDoubleBias = 1023;
constexpr int kDoubleMaxExponent = 0x7FF;
constexpr std::uint64_t kDoubleFraction = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << 51;

std::uint16_t SignBits(bool negative) noexcept { return negative ? kFloat80SignBit : 0; }

} // namespace

// Zeros, denormals, infinities and not-a-numbers (FromDouble has the normal
// doubles).
Float80 detail::FromDoubleSpecial(std::uint64_t bits, unsigned& flags) noexcept
{
    const std::uint16_t sign = SignBits(bits >> 63);
    const int exponent = static_cast<int>(bits >> 52) & kDoubleMaxExponent;
    const std::uint64_t fraction = bits & kDoubleFraction;
    if (exponent == kDoubleMaxExponent) {
        if (fraction == 0)
            return {kFloat80IntegerBit, static_cast<std::uint16_t>(sign | kFloat80MaxExponent)};
        if (!(fraction & kDoubleQuietBit))
            flags |= kInvalidFlag; // a signalling not-a-number, loaded quiet
        return {kFloat80IntegerBit | kQuietBit | fraction << 11, static_cast<std::uint16_t>(sign | kFloat80MaxExponent)};
    }
    if (exponent != 0) // normal: FromDouble's own case
        return {kFloat80IntegerBit | fraction << 11, static_cast<std::uint16_t>(sign | (exponent - kDoubleBias + kFloat80Bias))};
    if (fraction == 0)
        return {0, sign};
    // A denormal double is fraction × 2^−1074, a normal extended value.
    flags |= kDenormalFlag;
    const int leading = CountLeadingZeros64(fraction);
    return {fraction << leading, static_cast<std::uint16_t>(sign | (kFloat80Bias + 63 - 1074 - leading))};
}

// The rest of ToDouble (SoftExtended.h): what the inline case leaves.
double detail::ToDoubleSpecial(Float80 x, unsigned& flags) noexcept
{
    const std::uint64_t sign = std::uint64_t{IsNegative(x)} << 63;
    std::uint64_t bits;
    switch (Classify(x)) {
    case Kind::Normal:
    case Kind::Denormal: { // the x87 does not flag a denormal source of a store
        const Unpacked u = Unpack(x);
        const Rounded r = RoundSignificand<53, kDoubleBias, kDoubleMaxExponent>(u.exponent, U128{u.significand} << 64, false, flags);
        bits = sign | std::uint64_t(r.exponent) << 52 | (r.significand & kDoubleFraction);
        break;
    }
    case Kind::Zero:
        bits = sign;
        break;
    case Kind::Infinity:
        bits = sign | std::uint64_t{kDoubleMaxExponent} << 52;
        break;
    case Kind::SignallingNaN:
        flags |= kInvalidFlag;
        [[fallthrough]];
    case Kind::QuietNaN: // the top of the significand, made quiet
        bits = sign | std::uint64_t{kDoubleMaxExponent} << 52 | kDoubleQuietBit | ((x.significand >> 11) & kDoubleFraction);
        break;
    case Kind::Unsupported:
    default:
        flags |= kInvalidFlag;
        bits = 0xFFF8000000000000; // the default not-a-number as a double
        break;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

Float80 FromInt(int i) noexcept
{
    if (i == 0)
        return {0, 0};
    const bool negative = i < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(i)) : static_cast<std::uint64_t>(i);
    const int leading = CountLeadingZeros64(magnitude);
    return {magnitude << leading, static_cast<std::uint16_t>(SignBits(negative) | (kFloat80Bias + 63 - leading))};
}

Float80 Log2E() noexcept
{
    // fldl2e under rounding to nearest, read off the x87 (its bits are those
    // of log2 e rounded to 64 bits).
    return {0xB8AA3B295C17F0BC, 0x3FFF};
}

} // namespace rendite::soft
