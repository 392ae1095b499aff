#pragma once

#include "common/team.h"

#include <array>
#include <cstdint>
#include <string>

namespace velkoran {

// The last slot in use with each team layout.
inline constexpr std::uint8_t StandardLastSlot = 13; // 7 x 2 team grid
inline constexpr std::uint8_t Sc3LastSlot = 24;      // 5 x 5 team grid

// The layout rule: a catalogue with Star Control 3 ships is shown and saved
// in the Star Control 3 layout (25 slots), every other in the standard one
// (14 slots).
constexpr std::uint8_t lastSlotFor(bool hasSc3) {
    return hasSc3 ? Sc3LastSlot : StandardLastSlot;
}

// Everything the program knows at run time besides the window's controls,
// under the names the design gives it. One instance lives for the whole run
// inside the Session, which alone changes it; the window and the tool read
// it to show what it holds.
struct ProgramState {
    ShipTable Ships{};
    Pool Pool1{};
    Pool Pool2{};
    std::array<Team, 2> Teams{}; // player 1 is Teams[0]; use team(player)
    std::uint8_t LastSlot = 0;
    std::uint8_t ShipCount = 0;
    std::string AppDataDir;
    std::string SavingFolder;
    bool HasP6014 = false;
    bool HasSc3 = false;

    Team& team(Player player) { return Teams[playerIndex(player)]; }
    const Team& team(Player player) const { return Teams[playerIndex(player)]; }
    Pool& pool(Player player) { return player == Player::One ? Pool1 : Pool2; }
    const Pool& pool(Player player) const { return player == Player::One ? Pool1 : Pool2; }
};

} // namespace velkoran
