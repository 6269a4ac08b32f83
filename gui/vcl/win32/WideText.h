// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace win32 {

// UTF-8, the layer's text, to UTF-16, Windows' text, and back. Invalid
// sequences become U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

} // namespace win32
