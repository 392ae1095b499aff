#pragma once

// Drawing another ship for one slot of a drawn team.

#include "generator/generator.h"

#include <optional>
#include <vector>

namespace velkoran {

// The ships that may take slot `slot` of `team`: pool ships below shipCount,
// other than the one the slot holds, that keep the team's total within the
// budget and each ship's count within the duplicate limit once the slot's
// ship is replaced. Slots above lastSlot take no ship.
std::vector<std::uint8_t> rerollCandidates(const DrawRules& rules, const Team& team, int slot);

// The team with slot `slot` holding a ship drawn uniformly from
// rerollCandidates, with its new total; nothing when no ship fits.
std::optional<DrawnTeam> rerollSlot(const DrawRules& rules, const Team& team, int slot, Random& random);

} // namespace velkoran
