// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>
#include <string>

namespace rendite {

// Base of every error the program raises. The message is UTF-8 and is shown
// to the user as it stands (the error box adds the closing full stop).
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    // The error's class name, as the user-facing reports print it.
    virtual const char* ClassName() const noexcept = 0;
};

} // namespace rendite
