#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/ship.h"

#include <array>
#include <cstdint>
#include <string>

namespace velkoran {

// Slots 0 to 24 of one team: 0 is an empty slot, k is ship number k, that is
// record k-1 of the ship table.
inline constexpr int TeamSlots = 25;
using Team = std::array<std::uint8_t, TeamSlots>;
using Pool = std::array<bool, ShipTableSize>;

// The last slot in use with each team layout.
inline constexpr std::uint8_t StandardLastSlot = 13; // 7 x 2 team grid
inline constexpr std::uint8_t Sc3LastSlot = 24;      // 5 x 5 team grid

// Everything the program knows at run time besides the window's controls.
// One instance lives for the whole run, owned by the application (the main
// window or the command-line tool); handlers read and write it directly.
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

    Team& team(int player) { return Teams[static_cast<std::size_t>(player - 1)]; }
    const Team& team(int player) const { return Teams[static_cast<std::size_t>(player - 1)]; }
    Pool& pool(int player) { return player == 1 ? Pool1 : Pool2; }
    const Pool& pool(int player) const { return player == 1 ? Pool1 : Pool2; }

    // Empties all 25 slots of both teams, whatever the layout.
    void emptyTeams() { Teams = {}; }

    // Writes a successfully read catalogue into records 0 to count-1 and sets
    // ShipCount and both catalogue flags. The loader's later steps (cost
    // fields, pools, teams, layout, saving folder) are the caller's.
    void takeCatalogue(LoadedCatalogue&& catalogue);

    // LastSlot for the layout that HasSc3 selects: 24 with Star Control 3
    // ships, else 13.
    void applyLayout();
};

} // namespace velkoran
