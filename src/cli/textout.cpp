#include "cli/textout.h"

namespace velkoran::cli {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0
// when its first byte does not start one. Overlong forms, surrogates and code
// points above U+10FFFF are not well-formed (RFC 3629).
std::size_t sequenceLength(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // no overlong forms
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    // Only the second byte has the narrowed range; the rest are any
    // continuation byte.
    if (at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    }
    return length;
}

// Calls `visit(sequence)` for each character: a well-formed sequence, or a
// single byte that is not part of one.
template <class Visit> void forEachCharacter(std::string_view bytes, Visit visit) {
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        const bool wellFormed = length != 0;
        const std::size_t taken = wellFormed ? length : 1;
        if (!visit(bytes.substr(0, taken), wellFormed))
            return;
        bytes.remove_prefix(taken);
    }
}

} // namespace

std::string displayText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    forEachCharacter(bytes, [&](std::string_view character, bool wellFormed) {
        text += wellFormed ? character : Replacement;
        return true;
    });
    return text;
}

std::string jsonString(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789abcdef";
    const std::string text = displayText(bytes);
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

std::size_t characterPrefixLength(std::string_view bytes, std::size_t characters) {
    std::size_t length = 0;
    std::size_t count = 0;
    forEachCharacter(bytes, [&](std::string_view character, bool) {
        if (count == characters)
            return false;
        ++count;
        length += character.size();
        return true;
    });
    return length;
}

std::size_t characterCount(std::string_view bytes) {
    std::size_t count = 0;
    forEachCharacter(bytes, [&](std::string_view, bool) {
        ++count;
        return true;
    });
    return count;
}

} // namespace velkoran::cli
