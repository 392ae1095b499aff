#pragma once

// What the generator's tests share: ship tables and pools made to measure,
// the default catalogue's costs, the exact chances of a draw worked out from
// its rules, and the chi-square bound that the distribution tests use.

#include "generator/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velkoran::drawtest {

// The layouts' last slots (the layout rule itself belongs to the session).
inline constexpr std::uint8_t StandardLastSlot = 13;
inline constexpr std::uint8_t Sc3LastSlot = 24;

// The Super Melee costs of the default catalogue, in catalogue order.
inline const std::vector<std::int32_t> defaultCosts = {15, 16, 28, 30, 17, 11, 10, 30, 18, 19, 21, 23, 20,
                                                       5,  17, 18, 16, 13, 10, 7,  30, 22, 12, 23, 6};

inline ShipTable tableWithCosts(const std::vector<std::int32_t>& costs) {
    ShipTable table{};
    for (std::size_t i = 0; i < costs.size(); ++i) {
        table[i].Name = "Ship " + std::to_string(i + 1);
        table[i].Cost = costs[i];
    }
    return table;
}

inline Pool poolOfFirst(std::size_t count) {
    Pool pool{};
    for (std::size_t i = 0; i < count; ++i)
        pool[i] = true;
    return pool;
}

inline Pool poolOf(const std::vector<int>& indices) {
    Pool pool{};
    for (const int index : indices)
        pool[static_cast<std::size_t>(index)] = true;
    return pool;
}

// The ship numbers of a team in slot order, without the empty slots.
inline std::vector<int> shipsOf(const Team& team) {
    std::vector<int> numbers;
    for (const std::uint8_t slot : team) {
        if (slot != 0)
            numbers.push_back(slot);
    }
    return numbers;
}

inline std::vector<int> sortedShipsOf(const Team& team) {
    std::vector<int> numbers = shipsOf(team);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The chance of every team that one draw can give, worked out from the
// draw's rules rather than from its candidate list: at each pick, every
// loaded pool ship that has picks left, fits the budget and keeps the cap is
// equally likely; the team ends when it has its most ships (the team size or
// the slots), when its total is no longer below the budget, or when no ship
// is left. Meant for pools small enough to enumerate.
inline std::map<Team, double> exactTeams(const DrawRules& rules) {
    std::map<Team, double> chances;
    int most = std::min<int>(rules.lastSlot, TeamSlots - 1) + 1;
    if (rules.maxShips)
        most = std::max(0, std::min(most, *rules.maxShips));
    const int loaded = std::min<int>(rules.shipCount, ShipTableSize);
    struct Step {
        Team team{};
        int size = 0;
        std::int64_t total = 0;
        std::array<int, ShipTableSize> picks{};
        int costly = 0;
    };
    const auto costlyShip = [&](int index) {
        return rules.cap && rules.ships[static_cast<std::size_t>(index)].Cost >= rules.cap->cost;
    };
    const auto next = [&](const auto& self, const Step& step, double chance) -> void {
        std::vector<int> candidates;
        if (step.size < most && static_cast<double>(step.total) < rules.budget) {
            for (int i = 0; i < loaded; ++i) {
                const auto index = static_cast<std::size_t>(i);
                if (!rules.pool[index] || !(step.picks[index] + 1 <= rules.maxDupes))
                    continue;
                if (!(static_cast<double>(step.total + rules.ships[index].Cost) <= rules.budget))
                    continue;
                if (costlyShip(i) && step.costly >= std::max(rules.cap->count, 0))
                    continue;
                candidates.push_back(i);
            }
        }
        if (candidates.empty()) {
            chances[step.team] += chance;
            return;
        }
        for (const int i : candidates) {
            Step after = step;
            after.team[static_cast<std::size_t>(step.size)] = static_cast<std::uint8_t>(i + 1);
            ++after.size;
            after.total += rules.ships[static_cast<std::size_t>(i)].Cost;
            ++after.picks[static_cast<std::size_t>(i)];
            after.costly += costlyShip(i) ? 1 : 0;
            self(self, after, chance / static_cast<double>(candidates.size()));
        }
    };
    next(next, Step{}, 1.0);
    return chances;
}

// The point that a chi-square statistic with `degrees` degrees of freedom
// passes once in a thousand fair runs (the Wilson-Hilferty approximation,
// within 3 % of the exact point from one degree on).
inline double chiSquareLimit(std::size_t degrees) {
    const double k = static_cast<double>(degrees);
    const double z = 3.0902; // the normal distribution's 0.1 % point
    const double term = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * term * term * term;
}

// Chi-square statistic of observed counts against exact chances, over the
// cells whose expected count is at least 5; the rest are pooled into one
// cell. Returns the statistic and the degrees of freedom.
template <class Key>
std::pair<double, std::size_t> chiSquareAgainst(const std::map<Key, double>& chances,
                                                const std::map<Key, int>& observed, int samples) {
    double statistic = 0;
    std::size_t cells = 0;
    double pooledExpected = 0;
    double pooledObserved = 0;
    for (const auto& [key, chance] : chances) {
        const double expected = chance * samples;
        const auto found = observed.find(key);
        const double count = found == observed.end() ? 0 : found->second;
        if (expected < 5) {
            pooledExpected += expected;
            pooledObserved += count;
            continue;
        }
        statistic += (count - expected) * (count - expected) / expected;
        ++cells;
    }
    if (pooledExpected > 0) {
        statistic += (pooledObserved - pooledExpected) * (pooledObserved - pooledExpected) / pooledExpected;
        ++cells;
    }
    return {statistic, cells - 1};
}

} // namespace velkoran::drawtest
