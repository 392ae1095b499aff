#include "generator/generator.h"

#include <algorithm>
#include <utility>

namespace velkoran {

namespace {

// A ship that may still be picked, and how many more times. The allowance is
// floating point because the duplicate limit is: a limit of 2.5 leaves 0.5
// after two picks, which is below 1 and ends the ship's picks.
struct Candidate {
    std::uint8_t ShipIndex = 0;
    double Allowance = 0;
};

// The candidate list of one draw. It never holds more than the 30 records of
// the ship table, so it lives on the stack.
class CandidateList {
public:
    std::array<Candidate, ShipTableSize> items{};
    int count = 0;

    void append(std::uint8_t shipIndex, double allowance) {
        items[static_cast<std::size_t>(count)] = {shipIndex, allowance};
        ++count;
    }
    Candidate& at(int position) { return items[static_cast<std::size_t>(position)]; }
};

// Narrows the live candidates to those whose cost, added to the running
// total, is at most the budget. An unaffordable candidate swaps places with
// the affordable one nearest the end of the live list; when none is left
// beyond it, the list is cut there. The live count does not change while the
// pass runs, only at its end.
void affordabilityPass(CandidateList& list, const ShipTable& ships, std::int64_t total, double budget) {
    const auto affordable = [&](const Candidate& candidate) {
        const std::int64_t sum = total + ships[candidate.ShipIndex].Cost;
        return static_cast<double>(sum) <= budget;
    };
    const int liveAtStart = list.count;
    for (int position = 0; position < liveAtStart; ++position) {
        if (affordable(list.at(position)))
            continue;
        int found = -1;
        for (int other = list.count - 1; other > position; --other) {
            if (affordable(list.at(other))) {
                found = other;
                break;
            }
        }
        if (found < 0) {
            list.count = position;
            return;
        }
        std::swap(list.at(position), list.at(found));
    }
}

// Removes every live candidate with fewer than one pick left; the last live
// candidate takes its place. "Fewer than one" is written as "not at least
// one" so that a NaN limit counts as no picks at all.
void exhaustionPass(CandidateList& list) {
    int position = 0;
    while (position < list.count) {
        if (!(list.at(position).Allowance >= 1)) {
            std::swap(list.at(position), list.at(list.count - 1));
            --list.count;
        } else {
            ++position;
        }
    }
}

// Removes every live candidate whose ship costs capCost or more, the way the
// exhaustion pass removes a spent one. The draw calls it once, when the team
// first holds as many such ships as the cap allows; none can come back.
void capPass(CandidateList& list, const ShipTable& ships, std::int32_t capCost) {
    int position = 0;
    while (position < list.count) {
        if (ships[list.at(position).ShipIndex].Cost >= capCost) {
            std::swap(list.at(position), list.at(list.count - 1));
            --list.count;
        } else {
            ++position;
        }
    }
}

// The draw itself. Capped is a template argument so that the plain draw
// compiles to the loop it always was, without a test for the cap per pick.
template <bool Capped>
DrawnTeam drawTeam(const Pool& pool, const ShipTable& ships, int loadedShips, int lastSlotInUse,
                   double budget, double maxDupes, ShipCap cap, Random& random) {
    CandidateList list;
    for (int i = 0; i < loadedShips; ++i) {
        if (pool[static_cast<std::size_t>(i)])
            list.append(static_cast<std::uint8_t>(i), maxDupes);
    }

    DrawnTeam drawn;
    Team& team = drawn.team;
    std::int64_t& total = drawn.total;
    int slot = 0;
    [[maybe_unused]] int costly = 0;
    [[maybe_unused]] bool capClosed = false;
    const auto totalBelowBudget = [&] { return static_cast<double>(total) < budget; };
    const auto totalAboveBudget = [&] { return static_cast<double>(total) > budget; };
    for (;;) {
        affordabilityPass(list, ships, total, budget);
        exhaustionPass(list);
        if constexpr (Capped) {
            if (!capClosed && costly >= cap.count) {
                capPass(list, ships, cap.cost);
                capClosed = true;
            }
        }
        if (list.count > 0 && totalBelowBudget()) {
            const auto position = static_cast<int>(random.below(static_cast<std::uint64_t>(list.count)));
            Candidate& picked = list.at(position);
            team[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(picked.ShipIndex + 1);
            picked.Allowance -= 1;
            total += ships[picked.ShipIndex].Cost;
            if constexpr (Capped) {
                if (ships[picked.ShipIndex].Cost >= cap.cost)
                    ++costly;
            }
        }
        ++slot;
        if (totalAboveBudget() || slot > lastSlotInUse || list.count < 1)
            break;
    }
    return drawn;
}

} // namespace

DrawnTeam GenerateTeam(const Pool& pool, const ShipTable& ships, std::uint8_t shipCount,
                       std::uint8_t lastSlot, double budget, double maxDupes, Random& random) {
    // The program only passes 13 or 24 and at most 30 ships; bounding them
    // keeps any other caller inside the arrays.
    const int lastSlotInUse = std::min<int>(lastSlot, TeamSlots - 1);
    const int loadedShips = std::min<int>(shipCount, ShipTableSize);
    return drawTeam<false>(pool, ships, loadedShips, lastSlotInUse, budget, maxDupes, {}, random);
}

DrawnTeam GenerateTeam(const DrawRules& rules, Random& random) {
    int lastSlotInUse = std::min<int>(rules.lastSlot, TeamSlots - 1);
    if (rules.maxShips) {
        // Step k of the draw fills slot k when it picks, and once a step
        // picks nothing no later step does; so a team of at most N ships is
        // the draw over the first N slots.
        if (*rules.maxShips < 1)
            return {};
        lastSlotInUse = std::min(lastSlotInUse, *rules.maxShips - 1);
    }
    const int loadedShips = std::min<int>(rules.shipCount, ShipTableSize);
    if (!rules.cap) {
        return drawTeam<false>(rules.pool, rules.ships, loadedShips, lastSlotInUse, rules.budget,
                               rules.maxDupes, {}, random);
    }
    ShipCap cap = *rules.cap;
    cap.count = std::max(cap.count, 0);
    return drawTeam<true>(rules.pool, rules.ships, loadedShips, lastSlotInUse, rules.budget, rules.maxDupes,
                          cap, random);
}

std::int64_t teamTotal(const Team& team, const ShipTable& ships, std::uint8_t lastSlot) {
    std::int64_t total = 0;
    const int lastSlotInUse = std::min<int>(lastSlot, TeamSlots - 1);
    for (int slot = 0; slot <= lastSlotInUse; ++slot) {
        const std::uint8_t number = team[static_cast<std::size_t>(slot)];
        if (number >= 1 && number <= ShipTableSize)
            total += ships[number - 1u].Cost;
    }
    return total;
}

} // namespace velkoran
