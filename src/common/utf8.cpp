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

char32_t lowerCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    switch (c) {
    case 0x178: // Latin capital Y with diaeresis pairs with Latin-1's small one
        return 0xFF;
    case 0x386: // the Greek capitals with tonos
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 0x25;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 0x3F;
    case 0x3C2: // the final sigma is a sigma
        return 0x3C3;
    case 0x130: // the dotted capital I has no one-character lower case
        return c;
    default:
        break;
    }
    // Latin Extended-A puts each capital just before its small letter: on
    // even code points up to U+0137 and from U+014A, on odd ones in between.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c % 2 == 0 ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1 ? c + 1 : c;
    return c;
}

std::u32string caselessKey(std::string_view bytes) {
    std::u32string key;
    while (!bytes.empty()) {
        const Character character = decodeFront(bytes);
        key += character.valid ? lowerCase(character.codePoint)
                               : 0x110000 + static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(character.length);
    }
    return key;
}

} // namespace velkoran::utf8
