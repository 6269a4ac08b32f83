// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace rendite {

// The bits of an 80-bit extended value, as the x87 keeps it in memory: a
// 64-bit significand with its explicit integer bit on top, then the sign and
// the 15-bit biased exponent (bias 16383). Exponent 0 holds zeros and
// denormals, 0x7FFF infinities (significand 0x8000000000000000) and
// not-a-numbers.
struct Float80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    friend bool operator==(Float80, Float80) = default;
};

inline constexpr int kFloat80Bias = 16383;
inline constexpr std::uint16_t kFloat80MaxExponent = 0x7FFF;
inline constexpr std::uint16_t kFloat80SignBit = 0x8000;
inline constexpr std::uint64_t kFloat80IntegerBit = std::uint64_t{1} << 63;

} // namespace rendite
