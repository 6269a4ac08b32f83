#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rendite::cases {

// `text` with its escapes \\ \t \n \r \xHH resolved; nothing when an escape is bad.
std::optional<std::string> Unescape(std::string_view text);

// `text` with backslash, tab, line feed and carriage return escaped.
std::string Escape(std::string_view text);

// The tab-separated fields of one input line.
std::vector<std::string_view> SplitFields(std::string_view line);

} // namespace rendite::cases
