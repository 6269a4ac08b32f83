// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPalette>

// Contrast as the accessibility guidelines (WCAG 2) measure it, and a
// colour scheme to measure it under.

// The relative luminance of `colour` (sRGB), 0 for black to 1 for white.
double Luminance(const QColor& colour);

// The contrast ratio of two colours, from 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);

// A dark colour scheme, as a desktop's "dark" theme sets it: light text on
// dark grounds.
QPalette DarkPalette();
