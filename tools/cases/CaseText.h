// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The case format: one case a line, tab-separated fields, texts escaped so
// that any byte string fits on one line. Shared by the case runner and the
// fuzz targets, whose messages show texts the way a case file holds them.

namespace rendite::cases {

// The value of hex digit `c` (either case), or -1.
int HexDigit(char c);

// `text` with its escapes \\ \t \n \r \xHH resolved; nothing when an escape is bad.
std::optional<std::string> Unescape(std::string_view text);

// `text` as a case file holds it: a backslash, tab, line feed and carriage
// return as \\ \t \n \r, the other control bytes (below 0x20, and 0x7F) as
// \xHH, every other byte as itself. Unescape gives the text back.
//   "5\t10"  → "5\\t10"      "95\x0B" → "95\\x0B"      "ä" (C3 A4) → "ä"
std::string Escape(std::string_view text);

// The tab-separated fields of one input line.
std::vector<std::string_view> SplitFields(std::string_view line);

// printf into a string, of whatever length the format gives. MinGW builds
// use its C99 printf (__USE_MINGW_ANSI_STDIO), whose rules are GNU's, not
// those its plain "printf" attribute checks against.
#ifdef __MINGW32__
std::string Format(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
#else
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
#endif

} // namespace rendite::cases
