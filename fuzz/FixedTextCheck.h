// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// What every text of FixedText must satisfy, whatever produced the value:
// its length, its shape by the writing rules, and that it reads back through
// ReadNumber close to the value written.

namespace rendite::fuzz {

// Nothing when `text`, written by FixedText(value, width, decimals), has the
// right length and shape and reads back within tolerance; otherwise what is
// wrong with it.
std::string FixedTextProblem(long double value, int width, int decimals, const std::string& text);

} // namespace rendite::fuzz
