#pragma once

#include <string>
#include <string_view>

namespace velkoran::cli {

// A JSON string literal, quotes included, of the text as the screen shows it
// (utf8::displayText): the quote, the backslash and every control character
// are escaped, so the output is always valid JSON in valid UTF-8.
std::string jsonString(std::string_view bytes);

// A JSON number for a finite double, as short as it reads back exactly
// ("200", "100.5", "1e+16"); null for NaN or an infinity, which JSON has no
// number for.
std::string jsonNumber(double value);

} // namespace velkoran::cli
