#pragma once

// Catalogues, teams and bans for the match code tests, written as a reader
// checks them against the game's facts.

#include "common/ship.h"
#include "common/team.h"
#include "pools/poolfilter.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace velkoran::testing {

struct ShipRow {
    const char* name;
    std::int32_t cost;
    const char* game;
    bool alliance, hierarchy, neutral, newAlliance;
};

inline ShipTable tableOf(std::initializer_list<ShipRow> rows) {
    ShipTable table{};
    std::size_t k = 0;
    for (const ShipRow& row : rows) {
        Ship& ship = table[k++];
        ship.Name = row.name;
        ship.Cost = row.cost;
        ship.Game = row.game;
        ship.Alliance = row.alliance;
        ship.Hierarchy = row.hierarchy;
        ship.Neutral = row.neutral;
        ship.NewAlliance = row.newAlliance;
    }
    return table;
}

// The Ur-Quan Masters' 25 Super Melee ships in the game's order, with their
// costs, games and factions: what data/ships/uqm.csv holds.
inline ShipTable defaultShips() {
    return tableOf({
        {"Androsynth Guardian", 15, "sc1", 0, 1, 0, 0}, {"Arilou Skiff", 16, "sc1", 1, 0, 1, 0},
        {"Chenjesu Broodhome", 28, "sc1", 1, 0, 0, 0},  {"Chmmr Avatar", 30, "sc2", 0, 0, 0, 1},
        {"Druuge Mauler", 17, "sc2", 0, 0, 1, 0},       {"Earthling Cruiser", 11, "sc1", 1, 0, 0, 1},
        {"Ilwrath Avenger", 10, "sc1", 0, 1, 0, 0},     {"Kohr-Ah Marauder", 30, "sc2", 0, 1, 0, 0},
        {"Melnorme Trader", 18, "sc2", 0, 0, 1, 0},     {"Mmrnmhrm X-Form", 19, "sc1", 1, 0, 0, 0},
        {"Mycon Podship", 21, "sc1", 0, 1, 0, 0},       {"Orz Nemesis", 23, "sc2", 0, 0, 1, 1},
        {"Pkunk Fury", 20, "sc2", 0, 0, 0, 1},          {"Shofixti Scout", 5, "sc1", 1, 0, 0, 1},
        {"Slylandro Probe", 17, "sc2", 0, 0, 1, 0},     {"Spathi Eluder", 18, "sc1", 0, 1, 0, 1},
        {"Supox Blade", 16, "sc2", 0, 0, 0, 1},         {"Syreen Penetrator", 13, "sc1", 1, 0, 0, 1},
        {"Thraddash Torch", 10, "sc2", 0, 1, 0, 1},     {"Umgah Drone", 7, "sc1", 0, 1, 0, 0},
        {"Ur-Quan Dreadnought", 30, "sc1", 0, 1, 0, 0}, {"Utwig Jugger", 22, "sc2", 0, 0, 0, 1},
        {"VUX Intruder", 12, "sc1", 0, 1, 0, 0},        {"Yehat Terminator", 23, "sc1", 1, 0, 0, 1},
        {"Zoq-Fot-Pik Stinger", 6, "sc2", 0, 0, 0, 1},
    });
}
inline constexpr std::uint8_t DefaultShipCount = 25;
inline constexpr int ThraddashTorch = 19; // its ship number

// A small Star Control 3 catalogue: its teams have 25 slots.
inline ShipTable sc3Ships() {
    return tableOf({
        {"Lexer", 14, "sc3", 0, 0, 1, 0},
        {"Owa", 22, "sc3", 1, 0, 0, 0},
        {"Daktaklakpak", 9, "sc3", 0, 1, 0, 0},
        {"Exquivan", 31, "sc3", 1, 0, 0, 1},
        {"Harika", 17, "sc1", 0, 1, 1, 0},
    });
}
inline constexpr std::uint8_t Sc3ShipCount = 5;

// A team from ship numbers in slot order; 0 is an empty slot.
inline Team teamOf(std::initializer_list<int> slots) {
    Team team{};
    std::size_t k = 0;
    for (const int ship : slots)
        team[k++] = static_cast<std::uint8_t>(ship);
    return team;
}

// Bans by ship number.
inline BannedShips bansOf(std::initializer_list<int> shipNumbers) {
    BannedShips bans{};
    for (const int number : shipNumbers)
        bans[static_cast<std::size_t>(number - 1)] = true;
    return bans;
}

} // namespace velkoran::testing
