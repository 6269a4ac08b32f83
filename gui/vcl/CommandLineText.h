// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// The command line's texts that every backend prints alike.
namespace vcl {

// The sentence --help prints after its usage line.
inline constexpr std::string_view kProgramDescription =
    "Rendite von Obligationen: the annual yield to maturity of a fixed-coupon bond, in one window.";

// The line on stderr about a wrong argument; `problem` is a sentence with its full stop.
inline std::string RejectLine(std::string_view problem)
{
    return "rendite: " + std::string(problem) + " Try 'rendite --help'.\n";
}

} // namespace vcl
