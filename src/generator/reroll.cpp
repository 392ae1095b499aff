#include "generator/reroll.h"

#include <cmath>

namespace velkoran {

std::vector<std::uint8_t> rerollCandidates(const DrawRules& rules, const Team& team, int slot) {
    std::vector<std::uint8_t> candidates;
    const int lastSlotInUse = std::min<int>(rules.lastSlot, TeamSlots - 1);
    if (slot < 0 || slot > lastSlotInUse)
        return candidates;

    // The team as it stands without the slot's ship: its total and how often
    // each ship appears.
    const std::uint8_t current = team[static_cast<std::size_t>(slot)];
    Team rest = team;
    rest[static_cast<std::size_t>(slot)] = 0;
    const std::int64_t restTotal = teamTotal(rest, rules.ships, rules.lastSlot);
    std::array<int, ShipTableSize + 1> copies{};
    for (int s = 0; s <= lastSlotInUse; ++s) {
        const std::uint8_t number = rest[static_cast<std::size_t>(s)];
        if (number <= ShipTableSize)
            ++copies[number];
    }

    // "Not at least" rather than "below", so that a NaN limit or budget
    // admits nothing, as in the draw.
    const int loaded = std::min<int>(rules.shipCount, ShipTableSize);
    for (int index = 0; index < loaded; ++index) {
        const auto number = static_cast<std::uint8_t>(index + 1);
        if (!rules.pool[static_cast<std::size_t>(index)] || number == current)
            continue;
        if (!(static_cast<double>(copies[number] + 1) <= std::floor(rules.maxDupes)))
            continue;
        const std::int64_t total = restTotal + rules.ships[static_cast<std::size_t>(index)].Cost;
        if (!(static_cast<double>(total) <= rules.budget))
            continue;
        candidates.push_back(number);
    }
    return candidates;
}

std::optional<DrawnTeam> rerollSlot(const DrawRules& rules, const Team& team, int slot, Random& random) {
    const std::vector<std::uint8_t> candidates = rerollCandidates(rules, team, slot);
    if (candidates.empty())
        return std::nullopt;
    DrawnTeam drawn{team, 0};
    drawn.team[static_cast<std::size_t>(slot)] = candidates[random.below(candidates.size())];
    drawn.total = teamTotal(drawn.team, rules.ships, rules.lastSlot);
    return drawn;
}

} // namespace velkoran
