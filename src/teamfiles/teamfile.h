#pragma once

#include "common/message.h"
#include "common/platform.h"
#include "common/team.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velkoran {

inline constexpr std::size_t TeamFileSize = 69, FleetFileSize = 82;

// A fleet file has a count for ship numbers 1 to 25 only.
inline constexpr std::uint8_t FleetShipNumbers = 25;

// The bytes of a team file for The Ur-Quan Masters and Project 6014: 14 slot
// bytes (ship number minus 1, 255 for an empty slot), then 55 name bytes.
// Always 14 slots, whatever the layout in force, because the game reads no
// other size. The name is written as given (UTF-8 on this system, which is
// also what the game reads), cut to the 30 bytes that the game shows at a
// character boundary, and padded with 0 bytes to the field's 55.
std::vector<unsigned char> teamFileBytes(const Team& team, std::string_view name);

// The bytes of a Star Control 3 fleet file: 31 name bytes in Windows-1252
// (the game reads no UTF-8; a character without a Windows-1252 byte becomes
// "?"), a 0 byte, then for ship numbers 1 to 25 how many of the slots 0 to
// lastSlot hold that number, as 16-bit little-endian counts. Ship numbers
// above 25 have no entry; the save commands refuse such teams before this is
// called.
std::vector<unsigned char> fleetFileBytes(const Team& team, std::uint8_t lastSlot, std::string_view name);

// Whether a team name may be saved: not empty, and in the standard layout
// free of the nine characters that file names cannot hold: " * / : < > ? \ |.
// In the Star Control 3 layout the name only goes inside the file, so any
// non-empty name passes.
bool IsValidFileName(std::string_view name, bool hasSc3);

// Why a team name may not be saved in either layout, beyond IsValidFileName:
// it holds a control character (1 to 31, or 127), which Windows refuses in
// a file name and which no name shows, or nothing but blanks (spaces of any
// width). The sentence names the team and the character: a line break, a
// tab, an escape character, or any other by its code ("U+0007"). Nothing
// when the name may be saved.
std::optional<Message> teamNameRefusal(Player player, std::string_view name);

// Whether the game lists the team file that a name gives: its folder listing
// skips every file whose name begins with ".", so such a team could never be
// loaded. Fleet files have fixed names, so in the Star Control 3 layout
// every name is listed.
bool isListedFileName(std::string_view name, bool hasSc3);

// Whether two team names give one and the same team file on a platform: the
// same bytes, or on Windows, whose file names ignore case, the same text
// in any case.
bool isSameTeamFile(std::string_view name1, std::string_view name2, Platform platform);

// Converts UTF-8 text to Windows-1252, one byte per character, with "?" for
// each character that Windows-1252 lacks and for each byte that is not valid
// UTF-8.
std::vector<unsigned char> utf8ToWindows1252(std::string_view text);

} // namespace velkoran
