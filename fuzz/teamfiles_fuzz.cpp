// Fuzzes the team-name check and the two file writers. The first byte
// (modulo 25) is the last slot in use, the next 25 bytes are the team's
// slots and the rest is the name. The
// writers must always give files of exactly the size the games read, with
// the slots and counts the team holds.

#include "common/utf8.h"
#include "fuzzsupport.h"
#include "teamfiles/teamfile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace velkoran;
using fuzzing::require;

namespace {

constexpr std::size_t HeaderBytes = 1 + 25;

void checkNameCheck(std::string_view name) {
    require(IsValidFileName(name, true) == !name.empty(), "any non-empty name passes in the fleet layout");
    const bool clean = name.find_first_of(std::string_view("\"*/:<>?\\|")) == std::string_view::npos;
    require(IsValidFileName(name, false) == (!name.empty() && clean), "the nine characters fail in team names");
}

void checkTeamFile(const Team& team, std::string_view name) {
    const std::vector<unsigned char> bytes = teamFileBytes(team, name);
    require(bytes.size() == TeamFileSize, "a team file has 69 bytes");
    for (std::size_t slot = 0; slot < 14; ++slot)
        require(bytes[slot] == static_cast<unsigned char>(team[slot] - 1), "slot byte is the ship number minus 1");
    // The game shows 30 name bytes; the rest of the 55-byte field is 0.
    const std::string_view cut = utf8::cutAtCharacterBoundary(name, 30);
    require(cut.size() <= 30 && name.starts_with(cut), "the stored name is a prefix of at most 30 bytes");
    // A UTF-8 character has at most 4 bytes, so a cut loses at most 3.
    require(cut.size() >= std::min<std::size_t>(name.size(), 27), "the cut loses less than one character");
    for (std::size_t k = 0; k < 55; ++k) {
        const unsigned char expected = k < cut.size() ? static_cast<unsigned char>(cut[k]) : 0;
        require(bytes[14 + k] == expected, "name bytes, then zero padding");
    }
}

void checkFleetFile(const Team& team, std::uint8_t lastSlot, std::string_view name) {
    const std::vector<unsigned char> bytes = fleetFileBytes(team, lastSlot, name);
    require(bytes.size() == FleetFileSize, "a fleet file has 82 bytes");
    require(bytes[31] == 0, "the name field ends in a 0 byte");

    const std::vector<unsigned char> converted = utf8ToWindows1252(name);
    require(converted.size() <= name.size(), "Windows-1252 takes no more bytes than UTF-8");
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        require(std::equal(converted.begin(), converted.end(), name.begin(), name.end()), "ASCII stays as it is");
    for (std::size_t k = 0; k < 31; ++k) {
        const unsigned char expected = k < converted.size() ? converted[k] : 0;
        require(bytes[k] == expected, "fleet name bytes, then zero padding");
    }

    for (std::uint8_t number = 1; number <= 25; ++number) {
        const auto count = std::count(team.begin(), team.begin() + lastSlot + 1, number);
        const std::size_t at = 32 + 2 * (number - 1u);
        require(bytes[at] == (count & 0xFF) && bytes[at + 1] == (count >> 8), "count of each ship number");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, HeaderBytes> header{};
    std::copy_n(data, std::min(size, HeaderBytes), header.begin());
    const std::string_view name = size > HeaderBytes
        ? std::string_view(reinterpret_cast<const char*>(data) + HeaderBytes, size - HeaderBytes)
        : std::string_view();

    const auto lastSlot = static_cast<std::uint8_t>(header[0] % 25);
    Team team{};
    std::copy_n(header.begin() + 1, team.size(), team.begin());

    checkNameCheck(name);
    checkTeamFile(team, name);
    checkFleetFile(team, lastSlot, name);
    return 0;
}
