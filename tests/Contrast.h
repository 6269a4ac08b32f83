// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// Contrast as the accessibility guidelines (WCAG 2) measure it, for the
// window tests of every toolkit.

#include <algorithm>
#include <cmath>

namespace contrast {

// A colour in 8-bit sRGB.
struct Rgb {
    int Red, Green, Blue;
};

// The relative luminance of `colour`, 0 for black to 1 for white.
inline double Luminance(const Rgb& colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red) + 0.7152 * linear(colour.Green) + 0.0722 * linear(colour.Blue);
}

// The contrast ratio of two colours, from 1 (none) to 21 (black on white).
inline double Ratio(const Rgb& a, const Rgb& b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace contrast
