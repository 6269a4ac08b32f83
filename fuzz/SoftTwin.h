// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// One click of the calculation command, on the core of this build (the
// x87) and on its twin on the integer-code arithmetic (rendite-core-soft-twin),
// with what the window would show afterwards: plain values, so that the
// two cores, which live in different namespaces, can be compared.

namespace twin {

struct Click {
    std::string caption; // the label after the click ("Rendite" before any)
    std::string outcome; // "ok", or the error as "Class: message"
    double rate = 0, years = 0, price = 0;
};

Click X87Click(std::string_view rate, std::string_view years, std::string_view price);
Click SoftClick(std::string_view rate, std::string_view years, std::string_view price);

} // namespace twin
