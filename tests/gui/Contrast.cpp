// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "Contrast.h"

#include "../Contrast.h"

namespace {

// toRgb converts a colour held in another spec, so the channel reads are 0–255 sRGB values.
contrast::Rgb ToRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

} // namespace

double Luminance(const QColor& colour)
{
    // Delegates to the shared contrast code after ToRgb.
    return contrast::Luminance(ToRgb(colour));
}

double Contrast(const QColor& a, const QColor& b)
{
    // Order of the two colours is left to contrast::Ratio.
    return contrast::Ratio(ToRgb(a), ToRgb(b));
}

QPalette DarkPalette()
{
    // Starts from a default palette, so roles not set below keep their defaults.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::AlternateBase, QColor(0x2D, 0x2D, 0x2D));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Highlight, QColor(0x3D, 0x7A, 0xD6));
    // Highlighted text is white on the blue highlight, while other text roles share the light
    // grey.
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}
