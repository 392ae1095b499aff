#include "matchcode/codetext.h"

#include "common/message.h"
#include "common/utf8.h"

#include <string>

namespace velkoran::matchcode {
namespace {

// A character that may stand in the sentence as it is: well-formed, and
// neither a control character of ASCII nor one of Latin-1.
bool isPrintable(const utf8::Character& character) {
    return character.valid && character.codePoint >= 0x20 &&
           (character.codePoint < 0x7F || character.codePoint > 0x9F);
}

} // namespace

int symbolValue(char32_t c) {
    if (c >= 'a' && c <= 'z')
        c -= 'a' - 'A';
    switch (c) {
    case 'I':
    case 'L':
        return 1;
    case 'O':
        return 0;
    default:
        break;
    }
    for (std::size_t value = 0; value < Alphabet.size(); ++value) {
        if (c == static_cast<unsigned char>(Alphabet[value]))
            return static_cast<int>(value);
    }
    return -1;
}

bool isSeparator(char32_t c) {
    switch (c) {
    case '-':
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x00A0: // no-break space
    case 0x200B: // zero-width space
    case 0x202F: // narrow no-break space
    case 0x2212: // minus sign
    case 0xFEFF: // zero-width no-break space, a byte order mark in a paste
        return true;
    default:
        // Hyphen, non-breaking hyphen, figure dash, en dash, em dash and
        // horizontal bar.
        return c >= 0x2010 && c <= 0x2015;
    }
}

Result<std::vector<std::uint8_t>> readSymbols(std::string_view text) {
    std::vector<std::uint8_t> symbols;
    std::size_t position = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const utf8::Character character = utf8::decodeFront(rest);
        ++position;
        const std::string_view bytes = rest.substr(0, character.length);
        rest.remove_prefix(character.length);
        if (character.valid && isSeparator(character.codePoint))
            continue;
        const int value = character.valid ? symbolValue(character.codePoint) : -1;
        if (value >= 0) {
            symbols.push_back(static_cast<std::uint8_t>(value));
            continue;
        }
        if (isPrintable(character))
            return errorOf({MessageId::CodeBadCharacter, {std::string(bytes), std::to_string(position)}});
        return errorOf({MessageId::CodeUnprintable, {std::to_string(position)}});
    }
    return symbols;
}

std::string groupedText(std::span<const std::uint8_t> symbols) {
    std::string text;
    text.reserve(symbols.size() + symbols.size() / GroupSize);
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        if (k != 0 && k % GroupSize == 0)
            text += '-';
        text += Alphabet[symbols[k] & 31u];
    }
    return text;
}

std::uint16_t crc10(std::span<const std::uint8_t> symbols) {
    // The generator without its x^10 term.
    constexpr std::uint32_t Generator = 0x233;
    std::uint32_t remainder = 0;
    for (const std::uint8_t symbol : symbols) {
        for (int bit = 4; bit >= 0; --bit) {
            const std::uint32_t incoming = (symbol >> bit) & 1u;
            const std::uint32_t top = (remainder >> 9) & 1u;
            remainder = (remainder << 1) & 0x3FF;
            if ((top ^ incoming) != 0)
                remainder ^= Generator;
        }
    }
    return static_cast<std::uint16_t>(remainder);
}

} // namespace velkoran::matchcode
