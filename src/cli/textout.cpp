#include "cli/textout.h"

#include "common/utf8.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velkoran::cli {

std::string jsonString(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789abcdef";
    const std::string text = utf8::displayText(bytes);
    std::string json;
    json.reserve(text.size() + 2);
    json += '"';
    for (const char c : text) {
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
    json += '"';
    return json;
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

} // namespace velkoran::cli
