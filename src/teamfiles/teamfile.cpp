#include "teamfiles/teamfile.h"

#include "common/utf8.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace velkoran {

namespace {

inline constexpr std::size_t TeamSlotBytes = 14;
inline constexpr std::size_t TeamNameBytes = 55;
// The game reads the 55 name bytes but shows only the first 30 (its own team
// editor never writes more), and its text drawing stops at a broken UTF-8
// sequence. A name cut to 30 bytes at a character boundary is therefore shown
// whole, never with half a character.
inline constexpr std::size_t TeamNameShownBytes = 30;
inline constexpr std::size_t FleetNameBytes = 31;

// The Windows-1252 byte of a character, or 0 when the code page lacks it.
// Bytes 0x00-0x7F and 0xA0-0xFF are the Unicode characters of the same
// value; 0x80-0x9F hold the punctuation and letters below, and 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D hold nothing.
unsigned char windows1252Byte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    struct Mapping {
        char32_t codePoint;
        unsigned char byte;
    };
    static constexpr Mapping upperHalf[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
    };
    for (const Mapping& mapping : upperHalf) {
        if (mapping.codePoint == codePoint)
            return mapping.byte;
    }
    return 0;
}

void appendName(std::vector<unsigned char>& bytes, const unsigned char* name, std::size_t length,
                std::size_t fieldSize) {
    const std::size_t used = std::min(length, fieldSize);
    bytes.insert(bytes.end(), name, name + used);
    bytes.insert(bytes.end(), fieldSize - used, 0);
}

} // namespace

std::vector<unsigned char> utf8ToWindows1252(std::string_view text) {
    std::vector<unsigned char> converted;
    converted.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const utf8::Character character = utf8::decodeFront(text.substr(position));
        const unsigned char byte = character.valid ? windows1252Byte(character.codePoint) : 0;
        // U+0000 is the only character that maps to byte 0.
        const bool mapped = character.valid && (byte != 0 || character.codePoint == 0);
        converted.push_back(mapped ? byte : static_cast<unsigned char>('?'));
        position += character.length;
    }
    return converted;
}

std::vector<unsigned char> teamFileBytes(const Team& team, std::string_view name) {
    std::vector<unsigned char> bytes;
    bytes.reserve(TeamFileSize);
    for (std::size_t slot = 0; slot < TeamSlotBytes; ++slot) {
        // Ship number k is stored as k-1; an empty slot (0) wraps to 255.
        bytes.push_back(static_cast<unsigned char>(team[slot] - 1));
    }
    const std::string_view cut = utf8::cutAtCharacterBoundary(name, TeamNameShownBytes);
    appendName(bytes, reinterpret_cast<const unsigned char*>(cut.data()), cut.size(), TeamNameBytes);
    return bytes;
}

std::vector<unsigned char> fleetFileBytes(const Team& team, std::uint8_t lastSlot, std::string_view name) {
    std::vector<unsigned char> bytes;
    bytes.reserve(FleetFileSize);
    const std::vector<unsigned char> converted = utf8ToWindows1252(name);
    appendName(bytes, converted.data(), converted.size(), FleetNameBytes);
    bytes.push_back(0);

    std::array<std::uint16_t, FleetShipNumbers> counts{};
    const std::size_t lastSlotInUse = std::min<std::size_t>(lastSlot, team.size() - 1);
    for (std::size_t slot = 0; slot <= lastSlotInUse; ++slot) {
        const std::uint8_t shipNumber = team[slot];
        if (shipNumber >= 1 && shipNumber <= FleetShipNumbers)
            ++counts[shipNumber - 1u];
    }
    for (const std::uint16_t count : counts) {
        bytes.push_back(static_cast<unsigned char>(count & 0xFF));
        bytes.push_back(static_cast<unsigned char>(count >> 8));
    }
    return bytes;
}

bool IsValidFileName(std::string_view name, bool hasSc3) {
    if (name.empty())
        return false;
    if (hasSc3)
        return true;
    constexpr std::string_view forbidden = "\"*/:<>?\\|";
    return name.find_first_of(forbidden) == std::string_view::npos;
}

namespace {

// Spaces of every width: the space, the no-break space and the spaces of
// the General Punctuation and CJK blocks.
bool isBlank(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace

std::optional<Message> teamNameRefusal(Player player, std::string_view name) {
    const std::string team = std::to_string(playerNumber(player));
    for (const char byte : name) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c < 1 || c > 31) && c != 127)
            continue;
        switch (c) {
        case '\n':
        case '\r':
            return Message{MessageId::NameHoldsLineBreak, {team}};
        case '\t':
            return Message{MessageId::NameHoldsTab, {team}};
        case 27:
            return Message{MessageId::NameHoldsEscape, {team}};
        default: {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return Message{MessageId::NameHoldsControl, {team, code}};
        }
        }
    }
    // An empty name is IsValidFileName's to refuse, with its own message.
    if (name.empty())
        return std::nullopt;
    for (std::size_t position = 0; position < name.size();) {
        const utf8::Character character = utf8::decodeFront(name.substr(position));
        if (!character.valid || !isBlank(character.codePoint))
            return std::nullopt;
        position += character.length;
    }
    return Message{MessageId::NameOnlyBlanks, {team}};
}

bool isListedFileName(std::string_view name, bool hasSc3) {
    return hasSc3 || !name.starts_with('.');
}

bool isSameTeamFile(std::string_view name1, std::string_view name2, Platform platform) {
    // FIXME: NTFS compares by its own upper-case table, which covers more
    // scripts than the caseless key does.
    if (platform == Platform::Windows)
        return utf8::caselessKey(name1) == utf8::caselessKey(name2);
    return name1 == name2;
}

} // namespace velkoran
