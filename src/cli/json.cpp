/*
 * Builds JSON values in which a scalar holds its finished text from construction, while an array
 * or object holds a list of members that becomes text only on dump(). dump() hands an empty string
 * to write(), which appends to it and calls itself for each member. Both string forms share
 * appendEscaped, which needs valid UTF-8: jsonString gets it from utf8::displayText, and path() by
 * decoding one character at a time.
 */
#include "cli/json.h"

#include "common/utf8.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velkoran::cli {
namespace {

constexpr char Hex[] = "0123456789abcdef";

// Appends valid UTF-8 text as the inside of a JSON string literal.
void appendEscaped(std::string& json, std::string_view text) {
    for (const char c : text) {
        // Without the cast, a UTF-8 byte from 0x80 up could be negative as a char, pass for a
        // control character below 0x20 and index Hex out of range.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                json += "\\u00";
                json += Hex[byte >> 4];
                json += Hex[byte & 0xF];
            } else {
                json += c;
            }
        }
    }
}

} // namespace

Json::Json(bool value) : m_text(value ? "true" : "false") {}

Json::Json(double value) : m_text(jsonNumber(value)) {}

Json Json::text(std::string_view bytes) {
    Json json;
    json.m_text = jsonString(bytes);
    return json;
}

Json Json::path(std::string_view bytes) {
    Json json;
    json.m_text = "\"";
    while (!bytes.empty()) {
        const utf8::Character character = utf8::decodeFront(bytes);
        // An invalid character must come with length 1: its front byte alone is written, but
        // character.length bytes are removed. A length of 0 would never end the loop.
        if (character.valid) {
            appendEscaped(json.m_text, bytes.substr(0, character.length));
        } else {
            // The backslash itself is escaped in the literal: the string
            // holds the four characters \xHH.
            const auto byte = static_cast<unsigned char>(bytes.front());
            json.m_text += "\\\\x";
            json.m_text += Hex[byte >> 4];
            json.m_text += Hex[byte & 0xF];
        }
        bytes.remove_prefix(character.length);
    }
    json.m_text += '"';
    return json;
}

Json Json::array() {
    Json json;
    json.m_kind = Kind::Array;
    return json;
}

Json Json::object() {
    Json json;
    json.m_kind = Kind::Object;
    return json;
}

Json& Json::add(Json value) {
    m_members.emplace_back(std::string(), std::move(value));
    return *this;
}

Json& Json::set(std::string_view key, Json value) {
    // Appended without a search for the key, so a key set twice is written twice.
    m_members.emplace_back(std::string(key), std::move(value));
    return *this;
}

std::string Json::dump() const {
    std::string out;
    write(out);
    return out;
}

void Json::write(std::string& out) const {
    if (m_kind == Kind::Scalar) {
        out += m_text;
        return;
    }
    const bool object = m_kind == Kind::Object;
    out += object ? '{' : '[';
    bool first = true;
    for (const auto& [key, value] : m_members) {
        // The comma goes before each member but the first, so an empty container gives [] or {}.
        if (!first)
            out += ',';
        first = false;
        if (object) {
            out += jsonString(key);
            out += ':';
        }
        value.write(out);
    }
    out += object ? '}' : ']';
}

std::string jsonString(std::string_view bytes) {
    const std::string text = utf8::displayText(bytes);
    std::string json;
    json.reserve(text.size() + 2);
    json += '"';
    appendEscaped(json, text);
    json += '"';
    return json;
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    std::array<char, 64> buffer{};
    // The shortest form of a double fits well within 64 characters, so the error code is not
    // looked at. to_chars writes no terminating zero; written.ptr marks the end.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

} // namespace velkoran::cli
