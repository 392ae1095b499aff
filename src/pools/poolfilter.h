#pragma once

#include "common/team.h"

#include <array>
#include <cstdint>

namespace velkoran {

// One player's filter settings as plain values: the four game boxes, the four
// faction boxes and the two cost values. The window reads its controls into
// this struct; the command-line tool fills it from its options.
struct PoolFilter {
    bool sc1 = true, sc2 = true, sc3 = true, p6014 = true;
    bool alliance = true, hierarchy = true, neutral = true, newAlliance = true;
    std::int64_t lowestCost = 0, highestCost = 0;
};

// One flag per record of the ship table: the ships a player has banned. A
// team file stores ships by their position in the catalogue, so a ban is a
// position too.
using BannedShips = std::array<bool, ShipTableSize>;

// Whether a ship passes a filter: it belongs to a ticked game, to at least
// one ticked faction, and costs between the two cost values, both inclusive.
bool passesFilter(const Ship& ship, const PoolFilter& filter);

// Turns the ship table into one player's pool: flag i is set exactly when
// record i passes the filter and is not banned. All 30
// records are tested, loaded or not; readers use only the flags below
// ShipCount.
Pool computePool(const ShipTable& ships, const PoolFilter& filter, const BannedShips& banned = {});

} // namespace velkoran
