// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "extended/Float80.h"
#include "extended/SoftExtended.h"

// The extended arithmetic in integer code (SoftExtended.h): the value is its
// bits, and the status word is a sticky set of flags of this thread that
// every operation adds its exceptions to, as the x87's does. Plain C++ with
// no hidden state, so the optimiser keeps every operation's effect on the
// flags where the program puts it, and folding a constant computes the same
// flags as running it.

namespace rendite::arith {

using Extended = Float80;

inline constexpr bool kSoftware = true;

namespace detail {
inline thread_local unsigned status = 0;
} // namespace detail

inline Extended Opaque(Extended x) noexcept { return x; }
inline unsigned Status() noexcept { return detail::status; }
inline unsigned StatusAfter(Extended) noexcept { return detail::status; }
inline unsigned StatusAfter(double) noexcept { return detail::status; }
inline void ClearFlags() noexcept { detail::status = 0; }
inline void ClearFaultFlags(unsigned short faults) noexcept { detail::status &= ~static_cast<unsigned>(faults); }

inline Extended FromDouble(double d) noexcept { return soft::FromDouble(d, detail::status); }
inline double ToDouble(Extended x) noexcept { return soft::ToDouble(x, detail::status); }
[[gnu::always_inline]] inline Extended Add(Extended a, Extended b) noexcept { return soft::Add(a, b, detail::status); }
[[gnu::always_inline]] inline Extended Subtract(Extended a, Extended b) noexcept { return soft::Subtract(a, b, detail::status); }
[[gnu::always_inline]] inline Extended Multiply(Extended a, Extended b) noexcept { return soft::Multiply(a, b, detail::status); }
[[gnu::always_inline]] inline Extended Divide(Extended a, Extended b) noexcept { return soft::Divide(a, b, detail::status); }
inline Extended Negate(Extended a) noexcept { return soft::Negate(a); }
inline Extended Abs(Extended a) noexcept { return soft::Abs(a); }
[[gnu::always_inline]] inline bool Less(Extended a, Extended b) noexcept { return soft::Less(a, b, detail::status); }
[[gnu::always_inline]] inline bool LessEqual(Extended a, Extended b) noexcept { return soft::LessEqual(a, b, detail::status); }
inline Extended Ln(Extended x) noexcept { return soft::Ln(x, detail::status); }
inline Extended LnOfDouble(double d) noexcept { return Ln(FromDouble(d)); }
inline Extended Log2E() noexcept { return soft::Log2E(); }
inline Extended RoundToInteger(Extended x) noexcept { return soft::RoundToInteger(x, detail::status); }
inline Extended Exp2Minus1(Extended x) noexcept { return soft::Exp2Minus1(x, detail::status); }
inline Extended Scale(Extended x, Extended k) noexcept { return soft::Scale(x, k, detail::status); }

// Not-a-numbers and the encodings the x87 does not support (unnormals,
// pseudo-infinities) alike, as x != x tells them on the x87.
inline bool IsNaN(Extended x) noexcept { return soft::IsUnordered(x); }
inline bool IsFinite(Extended x) noexcept
{
    return (x.signExponent & kFloat80MaxExponent) != kFloat80MaxExponent && !soft::IsUnordered(x);
}
inline bool IsZero(Extended x) noexcept { return x.significand == 0 && (x.signExponent & kFloat80MaxExponent) == 0; }
inline bool SignBit(Extended x) noexcept { return (x.signExponent & kFloat80SignBit) != 0; }

inline Float80 ToBits(Extended x) noexcept { return x; }
inline Extended FromBits(Float80 bits) noexcept { return bits; }

// significand × 2^exponent, a normal extended value (significand with its
// top bit set).
constexpr Extended MakeExtended(std::uint64_t significand, int exponent) noexcept
{
    return {significand, static_cast<std::uint16_t>(exponent + 63 + kFloat80Bias)};
}

inline void ResetEnvironment(unsigned short) noexcept { detail::status = 0; }

// The control word the operations follow: the only one they know.
inline unsigned short ControlWord() noexcept { return 0x133F; }

} // namespace rendite::arith
