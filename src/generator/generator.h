#pragma once

#include "common/team.h"
#include "generator/houserules.h"
#include "generator/random.h"

#include <array>
#include <cstdint>
#include <optional>

namespace velkoran {

// Draws one player's team from that player's pool within the point budget
// and the duplicate limit.
//
// Fills the team's slots from slot 0 on, up to lastSlot at most (every other
// slot stays empty): before each pick the candidates are narrowed to
// the pool ships that still fit the remaining budget and still have picks
// left, and the pick is uniform over what remains. Only pool flags below
// shipCount are used. `budget` and `maxDupes` are read as floating point, so
// a budget of 100.5 admits a ship of 100 and a limit of 2.5 allows each ship
// twice; NaN admits nothing.
//
// The drawn team with its running total: the sum of the costs of the picked
// ships, kept in 64 bits so that it never wraps and a negative total keeps
// its sign.
struct DrawnTeam {
    Team team{};
    std::int64_t total = 0;
};

DrawnTeam GenerateTeam(const Pool& pool, const ShipTable& ships, std::uint8_t shipCount,
                       std::uint8_t lastSlot, double budget, double maxDupes, Random& random);

// Everything one player's draw reads, for the draws that repeat it: the
// plain draw's inputs and the two house rules that bear on a single team.
// Without a cap and a team size the draw is GenerateTeam's above.
struct DrawRules {
    const ShipTable& ships;
    Pool pool{};
    std::uint8_t shipCount = 0;
    std::uint8_t lastSlot = 0;
    double budget = 0;
    double maxDupes = 0;
    // At most cap->count ships costing cap->cost or more; a count below 0
    // counts as 0.
    std::optional<ShipCap> cap{};
    // At most this many ships; below 1 the team stays empty, and at least
    // the layout's slot count is no limit.
    std::optional<int> maxShips{};
};

// The plain draw under the cap and the team size as well. Both work like the
// budget and the duplicate limit: once the team holds cap->count ships of
// cap->cost or more, the candidates of that cost leave the list for good
// (each pick stays uniform over the rest), and the team ends when it holds
// maxShips ships, like a team whose slots run out. So a cap that never
// binds (the team never holds cap->count costly ships while the draw goes
// on) and a size the team never reaches give the same team, seed for seed,
// as the draw without them; a size that cuts a team keeps its first ships.
DrawnTeam GenerateTeam(const DrawRules& rules, Random& random);

// The sum of the costs of the ships in slots 0 to lastSlot.
std::int64_t teamTotal(const Team& team, const ShipTable& ships, std::uint8_t lastSlot);

} // namespace velkoran
