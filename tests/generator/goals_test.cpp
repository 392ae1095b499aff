// Draws with goals for the totals (the whole budget, equal totals) and the
// redraw of one slot.

#include "drawtesting.h"
#include "generator/goals.h"
#include "generator/reroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::drawtest;

DrawRules rulesFor(const ShipTable& ships, std::size_t count, double budget, double maxDupes,
                   std::uint8_t lastSlot = StandardLastSlot) {
    return DrawRules{ships, poolOfFirst(count), static_cast<std::uint8_t>(count), lastSlot, budget, maxDupes};
}

std::int64_t sumOf(const Team& team, const ShipTable& ships) {
    std::int64_t sum = 0;
    for (const std::uint8_t number : team) {
        if (number != 0)
            sum += ships[number - 1u].Cost;
    }
    return sum;
}

int copiesOf(const Team& team, std::uint8_t number) {
    return static_cast<int>(std::count(team.begin(), team.end(), number));
}

TEST(GoalDraw, ExactTotalsAreReachedWhenReachable) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    struct Case {
        const char* what;
        std::size_t count;
        double budget, maxDupes;
    };
    const Case cases[] = {
        {"arena standard", 25, 200, 1},   {"fractional budget uses its whole part", 25, 200.9, 1},
        {"two of each ship", 25, 150, 2}, {"small budget", 25, 21, 1},
        {"five ships only", 5, 76, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawRules rules = rulesFor(ships, c.count, c.budget, c.maxDupes);
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            Random random(seed);
            const GoalDraw drawn = drawWithGoals(rules, rules, {true, false}, random, random);
            const auto target = static_cast<std::int64_t>(std::floor(c.budget));
            ASSERT_EQ(drawn.targets, (std::array<std::optional<std::int64_t>, 2>{target, target}));
            for (std::size_t p = 0; p < 2; ++p) {
                ASSERT_TRUE(drawn.exactReached[p]) << "seed " << seed;
                ASSERT_EQ(drawn.teams[p].total, target);
                ASSERT_EQ(sumOf(drawn.teams[p].team, ships), target);
            }
        }
    }
}

TEST(GoalDraw, AnUnreachableTotalEndsAtTheBoundWithTheHighestTotalDrawn) {
    // Ships of 30 points cannot make 200; the best is 180 (six ships).
    const ShipTable ships = tableWithCosts(std::vector<std::int32_t>(10, 30));
    const DrawRules rules = rulesFor(ships, 10, 200, 1);
    Random random(5);
    const GoalDraw drawn = drawWithGoals(rules, rules, {true, false}, random, random, 500);
    EXPECT_EQ(drawn.draws, (std::array<int, 2>{500, 500}));
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_FALSE(drawn.exactReached[p]);
        EXPECT_EQ(drawn.teams[p].total, 180);
    }
}

TEST(GoalDraw, AReachedGoalStopsDrawingThatTeam) {
    // One ship of 10 points: every draw is that ship, worth exactly 10.
    const ShipTable ships = tableWithCosts({10});
    const DrawRules rules = rulesFor(ships, 1, 10, 1);
    Random random(1);
    const GoalDraw drawn = drawWithGoals(rules, rules, {true, true}, random, random);
    EXPECT_EQ(drawn.draws, (std::array<int, 2>{1, 1}));
    EXPECT_TRUE(drawn.equalReached);
}

TEST(GoalDraw, ExactDrawIsThePlainDrawRestrictedToTheTotal) {
    // Four ships whose plain draw ends on several totals. Teams (as sorted
    // ship sets) that the plain draw gives with a total of exactly 30 must
    // come from the exact draw as often, relatively, as from the plain one.
    const ShipTable ships = tableWithCosts({5, 10, 15, 20, 25});
    const DrawRules rules = rulesFor(ships, 5, 30, 1);
    const auto key = [](const Team& team) {
        std::vector<int> numbers(team.begin(), team.end());
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    std::map<std::vector<int>, int> plain, exact;
    int plainHits = 0;
    Random plainRandom(2024);
    for (int i = 0; i < 200000; ++i) {
        const DrawnTeam drawn = GenerateTeam(rules, plainRandom);
        if (drawn.total == 30) {
            ++plain[key(drawn.team)];
            ++plainHits;
        }
    }
    constexpr int ExactDraws = 20000;
    Random exactRandom(4202);
    for (int i = 0; i < ExactDraws; ++i) {
        const GoalDraw drawn = drawWithGoals(rules, rules, {true, false}, exactRandom, exactRandom);
        ASSERT_TRUE(drawn.exactReached[0]);
        ++exact[key(drawn.teams[0].team)];
        ++exact[key(drawn.teams[1].team)];
    }
    ASSERT_GE(plain.size(), 3u); // several teams make 30: {5,10,15}, {5,25}, {10,20}, ...
    double statistic = 0;
    for (const auto& [team, count] : plain) {
        const double expected = 2.0 * ExactDraws * count / plainHits;
        const double observed = exact.count(team) ? exact.at(team) : 0;
        statistic += (observed - expected) * (observed - expected) / expected;
    }
    for (const auto& [team, count] : exact)
        EXPECT_TRUE(plain.count(team)) << "a team the plain draw never gives with this total";
    // Degrees of freedom: the number of teams less one; 0.1 % points.
    const double limits[] = {0, 10.83, 13.82, 16.27, 18.47, 20.52, 22.46, 24.32};
    ASSERT_LT(plain.size() - 1, std::size(limits));
    EXPECT_LT(statistic, limits[plain.size() - 1]);
}

TEST(GoalDraw, EqualTotalsTakeTheHighestCommonTotal) {
    // Budget 45, one of each ship. Player 1 (10, 20, 30) ends on 30 (10+20,
    // then 30 no longer fits) or 40 (10+30); player 2 (15, 25) always on 40.
    // The highest common total is 40, which player 1 reaches with 10 and 30.
    const ShipTable ships = tableWithCosts({10, 20, 30, 15, 25});
    Pool first{}, second{};
    first[0] = first[1] = first[2] = true;
    second[3] = second[4] = true;
    const DrawRules one{ships, first, 5, StandardLastSlot, 45, 1};
    const DrawRules two{ships, second, 5, StandardLastSlot, 45, 1};
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Random a(seed), b(seed + 100);
        const GoalDraw drawn = drawWithGoals(one, two, {false, true}, a, b, 200);
        ASSERT_TRUE(drawn.equalReached);
        EXPECT_EQ(drawn.teams[0].total, 40);
        EXPECT_EQ(drawn.teams[1].total, 40);
        EXPECT_EQ(copiesOf(drawn.teams[0].team, 1) + copiesOf(drawn.teams[0].team, 3), 2);
    }
    // With the exact goal as well, 45 is out of reach for both: the common
    // 40 is kept, and both teams are reported short.
    Random a(7), b(8);
    const GoalDraw both = drawWithGoals(one, two, {true, true}, a, b, 200);
    EXPECT_TRUE(both.equalReached);
    EXPECT_EQ(both.teams[0].total, 40);
    EXPECT_FALSE(both.exactReached[0]);
    EXPECT_FALSE(both.exactReached[1]);
}

TEST(GoalDraw, EqualTotalsPairTheClosestTotalsWhenNoneIsCommon) {
    // Player 1: one ship of 100; player 2: one ship of 90. Each draw always
    // gives the same team, so the closest pair is the only pair.
    const ShipTable ships = tableWithCosts({100, 90});
    Pool first{}, second{};
    first[0] = true;
    second[1] = true;
    const DrawRules one{ships, first, 2, StandardLastSlot, 200, 1};
    const DrawRules two{ships, second, 2, StandardLastSlot, 200, 1};
    Random a(1), b(2);
    const GoalDraw drawn = drawWithGoals(one, two, {false, true}, a, b, 100);
    EXPECT_FALSE(drawn.equalReached);
    EXPECT_EQ(drawn.teams[0].total, 100);
    EXPECT_EQ(drawn.teams[1].total, 90);
    EXPECT_TRUE(drawn.exactReached[0]); // the exact goal was not asked for
}

TEST(GoalDraw, EqualTotalsAreEqualAndWithinTheBudgetOverManySeeds) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    for (const bool exact : {false, true}) {
        for (std::uint64_t seed = 0; seed < 30; ++seed) {
            SCOPED_TRACE(testing::Message() << "exact " << exact << " seed " << seed);
            Pool noSmallShips{};
            for (std::size_t i = 0; i < defaultCosts.size(); ++i)
                noSmallShips[i] = defaultCosts[i] >= 10;
            const DrawRules one{ships, poolOfFirst(25), 25, StandardLastSlot, 200, 1};
            const DrawRules two{ships, noSmallShips, 25, StandardLastSlot, 200, 1};
            Random first(seed), second(seed + 1000);
            const GoalDraw drawn = drawWithGoals(one, two, {exact, true}, first, second);
            ASSERT_TRUE(drawn.equalReached);
            EXPECT_EQ(drawn.teams[0].total, drawn.teams[1].total);
            EXPECT_LE(drawn.teams[0].total, 200);
            if (exact) {
                EXPECT_EQ(drawn.teams[0].total, 200);
            }
            for (std::size_t p = 0; p < 2; ++p)
                EXPECT_EQ(sumOf(drawn.teams[p].team, ships), drawn.teams[p].total);
        }
    }
}

TEST(GoalDraw, BudgetsWithoutAWholePart) {
    EXPECT_EQ(wholeBudget(200.75), 200);
    EXPECT_EQ(wholeBudget(-0.5), -1);
    EXPECT_EQ(wholeBudget(std::nan("")), std::nullopt);
    EXPECT_EQ(wholeBudget(1e19), std::nullopt);
    // A NaN budget admits nothing: empty teams, the exact goal missed.
    const ShipTable ships = tableWithCosts({10});
    const DrawRules rules = rulesFor(ships, 1, std::nan(""), 1);
    Random random(3);
    const GoalDraw drawn = drawWithGoals(rules, rules, {true, false}, random, random, 50);
    EXPECT_FALSE(drawn.exactReached[0]);
    EXPECT_EQ(drawn.teams[0].total, 0);
}

TEST(Reroll, CandidatesKeepTheBudgetAndTheDuplicateLimit) {
    const ShipTable ships = tableWithCosts({10, 20, 30, 40});
    Team team{};
    team[0] = 1; // 10
    team[1] = 2; // 20
    team[2] = 1; // 10 again
    struct Case {
        const char* what;
        double budget, maxDupes;
        int slot;
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        // Without slot 1 the team is worth 20 and holds ship 1 twice.
        {"budget 60, two of each", 60, 2, 1, {3, 4}},
        {"budget 50 leaves out ship 4", 50, 2, 1, {3}},
        {"limit 1: ship 1 is there twice already", 60, 1, 1, {3, 4}},
        {"limit 3 lets ship 1 in a third time", 60, 3, 1, {1, 3, 4}},
        // Slot 0 holds ship 1; without it the team is 30 with one ship 1.
        {"the slot's own ship is not drawn again", 100, 2, 0, {2, 3, 4}},
        {"an empty slot takes what fits", 60, 2, 3, {2}},
        {"nothing fits", 40, 2, 3, {}},
        {"beyond the last slot", 1000, 9, 14, {}},
        {"a limit below one admits nothing", 1000, 0.5, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawRules rules = rulesFor(ships, 4, c.budget, c.maxDupes);
        EXPECT_EQ(rerollCandidates(rules, team, c.slot), c.expected);
    }
}

TEST(Reroll, OnlyPoolShipsOfTheCatalogueAreCandidates) {
    const ShipTable ships = tableWithCosts({10, 10, 10, 10});
    Pool pool{};
    pool[1] = true;
    pool[3] = true; // beyond the three loaded ships
    const DrawRules rules{ships, pool, 3, StandardLastSlot, 100, 1};
    EXPECT_EQ(rerollCandidates(rules, Team{}, 0), std::vector<std::uint8_t>{2});
}

TEST(Reroll, TheNewShipIsUniformAmongTheCandidatesAndTheTotalFollows) {
    const ShipTable ships = tableWithCosts({5, 6, 7, 8, 9, 10});
    Team team{};
    team[0] = 6;
    team[1] = 1;
    const DrawRules rules = rulesFor(ships, 6, 100, 1);
    // Slot 0 (ship 6) may become ships 2 to 6 less itself: 2, 3, 4, 5.
    std::map<int, int> counts;
    constexpr int Draws = 8000;
    Random random(99);
    for (int i = 0; i < Draws; ++i) {
        const std::optional<DrawnTeam> redrawn = rerollSlot(rules, team, 0, random);
        ASSERT_TRUE(redrawn);
        const std::uint8_t picked = redrawn->team[0];
        ASSERT_EQ(redrawn->team[1], 1);
        ASSERT_EQ(redrawn->total, ships[picked - 1u].Cost + 5);
        ASSERT_EQ(copiesOf(redrawn->team, picked), 1);
        ++counts[picked];
    }
    ASSERT_EQ(counts.size(), 4u);
    double statistic = 0;
    for (const auto& [ship, count] : counts)
        statistic += (count - Draws / 4.0) * (count - Draws / 4.0) / (Draws / 4.0);
    EXPECT_LT(statistic, 16.27); // 3 degrees of freedom, 0.1 % point
    EXPECT_EQ(rerollSlot(rulesFor(ships, 6, 10, 1), team, 0, random), std::nullopt);
}

} // namespace
} // namespace velkoran
