#include "common/utf8.h"

namespace velkoran::utf8 {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Calls `visit(character bytes, well-formed)` for each character until it
// returns false.
template <class Visit> void forEachCharacter(std::string_view bytes, Visit visit) {
    while (!bytes.empty()) {
        const Character character = decodeFront(bytes);
        if (!visit(bytes.substr(0, character.length), character.valid))
            return;
        bytes.remove_prefix(character.length);
    }
}

} // namespace

Character decodeFront(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return {true, lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    // Only the second byte has a narrowed range; it rules out overlong
    // forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {};
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF)
            return {};
        codePoint = (codePoint << 6) | (at(i) & 0x3F);
    }
    return {true, codePoint, length};
}

bool isValid(std::string_view bytes) {
    bool valid = true;
    forEachCharacter(bytes, [&](std::string_view, bool wellFormed) {
        valid = wellFormed;
        return wellFormed;
    });
    return valid;
}

std::string_view cutAtCharacterBoundary(std::string_view bytes, std::size_t maxBytes) {
    std::size_t end = 0;
    forEachCharacter(bytes, [&](std::string_view character, bool) {
        if (end + character.size() > maxBytes)
            return false;
        end += character.size();
        return true;
    });
    return bytes.substr(0, end);
}

std::string displayText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    forEachCharacter(bytes, [&](std::string_view character, bool wellFormed) {
        text += wellFormed ? character : Replacement;
        return true;
    });
    return text;
}

std::size_t characterCount(std::string_view bytes) {
    std::size_t count = 0;
    forEachCharacter(bytes, [&](std::string_view, bool) {
        ++count;
        return true;
    });
    return count;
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

} // namespace velkoran::utf8
