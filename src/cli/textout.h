#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velkoran::cli {

// Catalogue texts, team names and paths are bytes that the program keeps
// untouched. Only where the tool shows them (on the terminal or in JSON) are
// they decoded as UTF-8, the system's 8-bit encoding on Linux: every byte that
// does not belong to a well-formed UTF-8 sequence shows as U+FFFD, so the
// output is always valid UTF-8.
std::string displayText(std::string_view bytes);

// A JSON string literal, quotes included, of the decoded text: the quote, the
// backslash and every control character are escaped.
std::string jsonString(std::string_view bytes);

// The length in bytes of the first `characters` characters of `bytes`, where a
// well-formed UTF-8 sequence is one character and every other byte is one
// character of its own. Used to cut a team name to what the window's name
// field holds.
std::size_t characterPrefixLength(std::string_view bytes, std::size_t characters);

// The number of characters by the same count; used to line up columns.
std::size_t characterCount(std::string_view bytes);

} // namespace velkoran::cli
