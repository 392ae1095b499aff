// The house rules that bear on one team's draw: the cap on costly ships and
// the team size.

#include "drawtesting.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::drawtest;

DrawnTeam drawOnce(const DrawRules& rules, std::uint64_t seed) {
    Random random(seed);
    return GenerateTeam(rules, random);
}

int costlyShips(const Team& team, const ShipTable& ships, std::int32_t cost) {
    int count = 0;
    for (const int number : shipsOf(team))
        count += ships[static_cast<std::size_t>(number - 1)].Cost >= cost ? 1 : 0;
    return count;
}

// Random settings over the default catalogue's costs: a pool with some
// ships missing, every kind of budget and duplicate limit, both layouts.
struct RandomSettings {
    ShipTable ships = tableWithCosts(defaultCosts);
    Random settings{4242};

    DrawRules next() {
        const double budgets[] = {0, 17, 50, 99.5, 100, 150, 200, 333.25, 1000};
        const double limits[] = {0, 1, 1.5, 2, 3, 14};
        DrawRules rules{ships};
        for (std::size_t i = 0; i < rules.pool.size(); ++i)
            rules.pool[i] = settings.below(4) != 0;
        rules.shipCount = static_cast<std::uint8_t>(defaultCosts.size());
        rules.lastSlot = settings.below(2) != 0 ? StandardLastSlot : Sc3LastSlot;
        rules.budget = budgets[settings.below(std::size(budgets))];
        rules.maxDupes = limits[settings.below(std::size(limits))];
        return rules;
    }
};

TEST(TeamRules, ACapOrSizeThatNeverBindsLeavesTheDrawAsItIs) {
    // For each seed, the plain draw gives a team of some size with some
    // ships of 20 points or more. A size of at least that team's, and a cap
    // above its count of costly ships (or above every cost), never come into
    // play, so the same seed gives the same team. A size below it keeps the
    // team's first ships, since the draw then ends like a team whose slots
    // run out.
    RandomSettings settings;
    int cutTeams = 0;
    for (int round = 0; round < 2000; ++round) {
        const DrawRules plain = settings.next();
        const std::uint64_t seed = settings.settings.next();
        SCOPED_TRACE(testing::Message() << "round " << round);
        const DrawnTeam expected = drawOnce(plain, seed);
        const std::vector<int> ships = shipsOf(expected.team);
        const int size = static_cast<int>(ships.size());
        const int costly = costlyShips(expected.team, plain.ships, 20);

        struct Variant {
            const char* what;
            std::optional<ShipCap> cap;
            std::optional<int> maxShips;
        };
        const Variant unbound[] = {
            {"size of the team", std::nullopt, std::max(size, 1)},
            {"size of the layout", std::nullopt, plain.lastSlot + 1},
            {"size above the layout", std::nullopt, 40},
            {"cap one above the costly ships", ShipCap{20, costly + 1}, std::nullopt},
            {"cap above every cost", ShipCap{31, 0}, std::nullopt},
            {"cap count at least the size", ShipCap{20, std::max(size, 1)}, std::max(size, 1)},
            {"both", ShipCap{20, costly + 1}, size + 1},
        };
        for (const Variant& v : unbound) {
            SCOPED_TRACE(v.what);
            DrawRules rules = plain;
            rules.cap = v.cap;
            rules.maxShips = v.maxShips;
            const DrawnTeam drawn = drawOnce(rules, seed);
            ASSERT_EQ(drawn.team, expected.team);
            ASSERT_EQ(drawn.total, expected.total);
        }

        for (int most = 1; most < size; ++most) {
            DrawRules rules = plain;
            rules.maxShips = most;
            const DrawnTeam drawn = drawOnce(rules, seed);
            const std::vector<int> prefix(ships.begin(), ships.begin() + most);
            ASSERT_EQ(shipsOf(drawn.team), prefix) << "size " << most;
            ++cutTeams;
        }
    }
    EXPECT_GT(cutTeams, 1000); // the settings do give teams that a size cuts
}

TEST(TeamRules, ASizeBelowOneGivesAnEmptyTeam) {
    const ShipTable ships = tableWithCosts({10, 20});
    for (const int most : {0, -1, -1000}) {
        SCOPED_TRACE(most);
        const DrawRules rules{ships, poolOfFirst(2), 2, StandardLastSlot, 200, 1, std::nullopt, most};
        const DrawnTeam drawn = drawOnce(rules, 5);
        EXPECT_EQ(drawn.team, Team{});
        EXPECT_EQ(drawn.total, 0);
    }
}

// The promises of a draw under a cap and a team size, over many seeds and
// settings: the cap, the size, and that the draw ended only for one of its
// reasons (the team is full, the total is not below the budget, or no pool
// ship is left that fits the budget, the duplicate limit and the cap).
TEST(TeamRules, TeamsKeepTheCapAndTheSizeAndEndOnlyWhenNothingFits) {
    RandomSettings settings;
    const std::int32_t capCosts[] = {10, 20, 28, 30};
    int cappedTeams = 0;
    for (int round = 0; round < 3000; ++round) {
        DrawRules rules = settings.next();
        rules.cap = ShipCap{capCosts[settings.settings.below(std::size(capCosts))],
                            static_cast<int>(settings.settings.below(5)) - 1};
        if (settings.settings.below(2) != 0)
            rules.maxShips = static_cast<int>(settings.settings.below(26));
        const std::uint64_t seed = settings.settings.next();
        SCOPED_TRACE(testing::Message() << "round " << round << " cap " << rules.cap->cost << ":"
                                        << rules.cap->count << " size " << rules.maxShips.value_or(-99));
        const DrawnTeam drawn = drawOnce(rules, seed);

        const std::vector<int> ships = shipsOf(drawn.team);
        const int size = static_cast<int>(ships.size());
        const int allowedCostly = std::max(rules.cap->count, 0);
        const int costly = costlyShips(drawn.team, rules.ships, rules.cap->cost);
        ASSERT_LE(costly, allowedCostly);
        if (rules.maxShips) {
            ASSERT_LE(size, std::max(*rules.maxShips, 0));
        }
        ASSERT_LE(static_cast<double>(drawn.total), rules.budget);
        std::map<int, int> picks;
        for (std::size_t slot = 0; slot < ships.size(); ++slot) {
            ASSERT_EQ(drawn.team[slot], ships[slot]) << "a gap before slot " << slot;
            ASSERT_TRUE(rules.pool[static_cast<std::size_t>(ships[slot] - 1)]);
            ASSERT_LE(++picks[ships[slot]], rules.maxDupes);
        }
        cappedTeams += costly == allowedCostly ? 1 : 0;

        const int most = std::min(rules.lastSlot + 1, rules.maxShips.value_or(TeamSlots));
        if (size >= most || !(static_cast<double>(drawn.total) < rules.budget))
            continue;
        for (std::size_t i = 0; i < defaultCosts.size(); ++i) {
            const std::int32_t cost = rules.ships[i].Cost;
            const bool fits = rules.pool[i] && picks[static_cast<int>(i + 1)] + 1 <= rules.maxDupes &&
                              static_cast<double>(drawn.total + cost) <= rules.budget &&
                              (cost < rules.cap->cost || costly < allowedCostly);
            ASSERT_FALSE(fits) << "ship " << i + 1 << " still fitted when the draw ended";
        }
    }
    EXPECT_GT(cappedTeams, 500); // many teams did meet their cap
}

TEST(TeamRules, CappedDrawsHaveTheExactChancesOfTheirRules) {
    // Small pools whose every team can be enumerated: the chance of each
    // team (in slot order) follows from the rule that every ship keeping
    // the budget, the duplicate limit, the cap and the size is equally
    // likely at each pick. A draw that favoured some ships after the cap
    // closed (for instance by keeping the costly ones in the list and taking
    // the next cheaper one when a costly one comes up) would fail the
    // chi-square bound; the seeds are fixed, so the outcome is the same on
    // every run.
    struct Case {
        const char* what;
        std::vector<std::int32_t> costs;
        double budget, maxDupes;
        ShipCap cap;
        std::optional<int> maxShips;
    };
    const Case cases[] = {
        {"one of three costly ships", {10, 20, 30, 35, 40}, 100, 1, {30, 1}, std::nullopt},
        {"none of them", {5, 10, 15, 20, 30, 40}, 45, 1, {30, 0}, std::nullopt},
        {"two of each, one costly", {10, 15, 30, 40}, 90, 2, {30, 1}, std::nullopt},
        {"two costly in four ships", {5, 10, 25, 30, 35}, 200, 1, {25, 2}, 4},
    };
    constexpr int Draws = 60000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShipTable ships = tableWithCosts(c.costs);
        const DrawRules rules{ships,
                              poolOfFirst(c.costs.size()),
                              static_cast<std::uint8_t>(c.costs.size()),
                              StandardLastSlot,
                              c.budget,
                              c.maxDupes,
                              c.cap,
                              c.maxShips};
        const std::map<Team, double> chances = exactTeams(rules);
        ASSERT_GE(chances.size(), 5u);
        std::map<Team, int> observed;
        Random random(20240917);
        for (int i = 0; i < Draws; ++i) {
            const DrawnTeam drawn = GenerateTeam(rules, random);
            ASSERT_TRUE(chances.count(drawn.team)) << "a team the rules do not allow";
            ++observed[drawn.team];
        }
        const auto [statistic, degrees] = chiSquareAgainst(chances, observed, Draws);
        EXPECT_LT(statistic, chiSquareLimit(degrees)) << degrees << " degrees of freedom";
    }
}

} // namespace
} // namespace velkoran
