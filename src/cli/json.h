#pragma once

// The tool's one JSON writer: every JSON line that velkoran-cli prints is a
// Json value built member by member and written with dump(). Objects keep
// their members in the order they were set, so the output reads in the
// order the manual page gives; the whole value is written on one line.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkoran::cli {

class Json {
public:
    // null
    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value);
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) Json(Number value) : m_text(std::to_string(value)) {}
    // A number as short as it reads back exactly; null for NaN or an
    // infinity, which JSON has no number for (jsonNumber).
    Json(double value);
    // Text is never taken by accident as a bool: say which kind it is.
    Json(const char*) = delete;

    // A string of text as the screen shows it: a byte outside well-formed
    // UTF-8 becomes U+FFFD (jsonString).
    static Json text(std::string_view bytes);
    // A string for a file's path: a byte outside well-formed UTF-8 is
    // written as the four characters \xHH, so that a path that the system
    // holds as bytes keeps every byte in the output.
    static Json path(std::string_view bytes);
    static Json array();
    static Json object();

    // Adds a value to the end of an array.
    Json& add(Json value);
    // Adds a member to the end of an object.
    Json& set(std::string_view key, Json value);

    // The value as JSON text on one line, without a line end.
    std::string dump() const;

private:
    enum class Kind { Scalar, Array, Object };
    void write(std::string& out) const;

    Kind m_kind = Kind::Scalar;
    std::string m_text = "null";                         // a scalar's JSON text
    std::vector<std::pair<std::string, Json>> m_members; // an array's keys are empty
};

// A JSON string literal, quotes included, of the text as the screen shows it
// (utf8::displayText): the quote, the backslash and every control character
// are escaped, so the output is always valid JSON in valid UTF-8.
std::string jsonString(std::string_view bytes);

// A JSON number for a finite double, as short as it reads back exactly
// ("200", "100.5", "1e+16"); null for NaN or an infinity, which JSON has no
// number for.
std::string jsonNumber(double value);

} // namespace velkoran::cli
