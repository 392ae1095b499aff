#pragma once

#include "catalogue/ship.h"
#include "generator/random.h"

#include <array>
#include <cstdint>

namespace velkoran {

// Draws one player's team from that player's pool within the point budget
// and the duplicate limit.
//
// Empties slots 0 to lastSlot of `team` (slots above are left alone), then
// fills them from slot 0 on: before each pick the candidates are narrowed to
// the pool ships that still fit the remaining budget and still have picks
// left, and the pick is uniform over what remains. Only pool flags below
// shipCount are used. `budget` and `maxDupes` are read as floating point, so
// a budget of 100.5 admits a ship of 100 and a limit of 2.5 allows each ship
// twice; NaN admits nothing.
//
// Returns the running total: the sum of the costs of the picked ships, kept
// in 64 bits so that it never wraps and a negative total keeps its sign.
std::int64_t GenerateTeam(std::array<std::uint8_t, 25>& team, const std::array<bool, 30>& pool,
                          const ShipTable& ships, std::uint8_t shipCount, std::uint8_t lastSlot,
                          double budget, double maxDupes, Random& random);

} // namespace velkoran
