#include "pools/poolfilter.h"

namespace velkoran {

namespace {

// Game codes are compared as whole strings, exactly: "SC3" or "sc3 " belong
// to no game.
bool passesGame(const Ship& ship, const PoolFilter& filter) {
    return (filter.sc1 && ship.Game == GameSc1) || (filter.sc2 && ship.Game == GameSc2) ||
           (filter.p6014 && ship.Game == GameP6014) || (filter.sc3 && ship.Game == GameSc3);
}

// A ship of several factions needs only one of them ticked.
bool passesFaction(const Ship& ship, const PoolFilter& filter) {
    return (filter.alliance && ship.Alliance) || (filter.hierarchy && ship.Hierarchy) ||
           (filter.neutral && ship.Neutral) || (filter.newAlliance && ship.NewAlliance);
}

// The cost fields may hold any 32-bit value while the user types, so the
// comparison is made in 64 bits and never wraps.
bool passesCost(const Ship& ship, const PoolFilter& filter) {
    const std::int64_t cost = ship.Cost;
    return cost >= filter.lowestCost && cost <= filter.highestCost;
}

} // namespace

bool passesFilter(const Ship& ship, const PoolFilter& filter) {
    return passesGame(ship, filter) && passesFaction(ship, filter) && passesCost(ship, filter);
}

Pool computePool(const ShipTable& ships, const PoolFilter& filter, const BannedShips& banned) {
    Pool pool{};
    for (std::size_t i = 0; i < ships.size(); ++i) {
        pool[i] = !banned[i] && passesFilter(ships[i], filter);
    }
    return pool;
}

} // namespace velkoran
