#include "drawtesting.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::drawtest;

using Draw = DrawnTeam;

Draw draw(const ShipTable& ships, const Pool& pool, std::size_t shipCount, std::uint8_t lastSlot, double budget,
          double maxDupes, std::uint64_t seed) {
    Random random(seed);
    return GenerateTeam(pool, ships, static_cast<std::uint8_t>(shipCount), lastSlot, budget, maxDupes, random);
}

TEST(GenerateTeam, EdgeCasesGiveTheirExactTeams) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> costs;
        std::size_t poolSize;
        std::uint8_t lastSlot;
        double budget, maxDupes;
        std::vector<int> expectedSorted; // ship numbers, sorted
        std::int64_t expectedTotal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"empty pool", {10, 20}, 0, StandardLastSlot, 200, 1, {}, 0},
        {"budget below the cheapest ship", {10, 20}, 2, StandardLastSlot, 9, 1, {}, 0},
        {"negative budget", {10, 20}, 2, StandardLastSlot, -5, 1, {}, 0},
        {"NaN budget admits nothing", {10, 20}, 2, StandardLastSlot, nan, 1, {}, 0},
        {"duplicate limit 0", {10, 20}, 2, StandardLastSlot, 200, 0, {}, 0},
        {"duplicate limit 0.5", {10, 20}, 2, StandardLastSlot, 200, 0.5, {}, 0},
        {"negative duplicate limit", {10, 20}, 2, StandardLastSlot, 200, -3, {}, 0},
        {"NaN duplicate limit allows no pick", {10, 20}, 2, StandardLastSlot, 200, nan, {}, 0},
        {"three ships fit exactly", {10, 20, 30}, 3, StandardLastSlot, 60, 1, {1, 2, 3}, 60},
        {"one ship three times", {10}, 1, StandardLastSlot, 200, 3, {1, 1, 1}, 30},
        {"one ship fills all 14 slots", {10}, 1, StandardLastSlot, 200, 20,
         std::vector<int>(14, 1), 140},
        {"free ship fills all 25 slots", {0}, 1, Sc3LastSlot, 200, 25, std::vector<int>(25, 1), 0},
        {"limit 2.5 allows each ship twice", {10, 20}, 2, StandardLastSlot, 200, 2.5, {1, 1, 2, 2}, 60},
        {"infinite limit is bounded by the slots", {1}, 1, StandardLastSlot, 200, infinity,
         std::vector<int>(14, 1), 14},
        {"huge limit is bounded by the slots", {1}, 1, StandardLastSlot, 200, 1e300,
         std::vector<int>(14, 1), 14},
        {"budget 100.5 admits a ship of 100", {100}, 1, StandardLastSlot, 100.5, 1, {1}, 100},
        {"budget 99.99 does not admit a ship of 100", {100}, 1, StandardLastSlot, 99.99, 1, {}, 0},
        {"budget 100 admits a ship of 100", {100}, 1, StandardLastSlot, 100, 1, {1}, 100},
        {"no catalogue loaded yet", {}, 0, 0, 200, 1, {}, 0},
        {"negative costs keep their sign", {-5}, 1, StandardLastSlot, 10, 3, {1, 1, 1}, -15},
        {"a total beyond 16 bits does not wrap", {INT32_MAX}, 1, Sc3LastSlot, 1e16, 25,
         std::vector<int>(25, 1), 25 * static_cast<std::int64_t>(INT32_MAX)},
        {"a total far below zero does not wrap", {INT32_MIN}, 1, Sc3LastSlot, 1, 25, std::vector<int>(25, 1),
         25 * static_cast<std::int64_t>(INT32_MIN)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint64_t seed = 0; seed < 50; ++seed) {
            const Draw d = draw(tableWithCosts(c.costs), poolOfFirst(c.poolSize), c.costs.size(), c.lastSlot,
                                c.budget, c.maxDupes, seed);
            std::vector<int> ships = shipsOf(d.team);
            std::sort(ships.begin(), ships.end());
            ASSERT_EQ(ships, c.expectedSorted) << "seed " << seed;
            ASSERT_EQ(d.total, c.expectedTotal) << "seed " << seed;
        }
    }
}

TEST(GenerateTeam, BudgetOfFiftyNeverHoldsAllThreeOfTenTwentyThirty) {
    const ShipTable ships = tableWithCosts({10, 20, 30});
    std::map<std::vector<int>, int> teams;
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        const Draw d = draw(ships, poolOfFirst(3), 3, StandardLastSlot, 50, 1, seed);
        std::vector<int> numbers = shipsOf(d.team);
        EXPECT_LT(numbers.size(), 3u);
        EXPECT_LE(d.total, 50);
        std::sort(numbers.begin(), numbers.end());
        ++teams[numbers];
    }
    // Every maximal team within 50 turns up: {10,20}, {10,30}, {20,30}.
    EXPECT_EQ(teams.size(), 3u);
}

TEST(GenerateTeam, ATotalEqualToTheBudgetStopsEvenFreeShips) {
    // Ships of 50 and 0, budget 50, limit 25: once the 50 is picked nothing
    // follows, so the 50 always ends the team.
    const ShipTable ships = tableWithCosts({50, 0});
    bool sawFiftyFirst = false;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const Draw d = draw(ships, poolOfFirst(2), 2, StandardLastSlot, 50, 25, seed);
        const std::vector<int> numbers = shipsOf(d.team);
        const auto fifty = std::find(numbers.begin(), numbers.end(), 1);
        if (fifty != numbers.end()) {
            EXPECT_EQ(fifty + 1, numbers.end()) << "seed " << seed;
            EXPECT_EQ(d.total, 50);
            sawFiftyFirst = sawFiftyFirst || numbers.size() == 1;
        } else {
            EXPECT_EQ(numbers.size(), 14u) << "seed " << seed;
            EXPECT_EQ(d.total, 0);
        }
    }
    EXPECT_TRUE(sawFiftyFirst);
}

TEST(GenerateTeam, OnlyItsOwnSlotsAndLoadedShipsAreUsed) {
    // Pool flags from shipCount on belong to no loaded ship, and slots above
    // lastSlot belong to the other layout; neither may be used.
    const ShipTable ships = tableWithCosts(std::vector<std::int32_t>(30, 1));
    Pool pool{};
    pool[2] = true;
    pool[20] = true; // beyond the 10 loaded ships
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Random random(seed);
        const DrawnTeam drawn = GenerateTeam(pool, ships, 10, StandardLastSlot, 200, 30, random);
        EXPECT_EQ(drawn.total, 14);
        for (std::size_t slot = 0; slot < drawn.team.size(); ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(drawn.team[slot], slot <= StandardLastSlot ? 3 : 0);
        }
    }
}

// The promises of a draw, checked over many seeds and many settings: pool
// membership, no gaps, the budget, the duplicate limit, and that the draw
// stopped only for one of its three reasons.
TEST(GenerateTeam, ConsequencesHoldOverManySeeds) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    const std::size_t shipCount = defaultCosts.size();
    Random settings(2024);
    const double budgets[] = {0, 4.5, 5, 17, 50, 99.5, 100, 200, 333.25, 1000, 65535, 1e16};
    const double limits[] = {-1, 0, 0.99, 1, 1.5, 2, 2.5, 3, 14, 25, 100};
    int filledSlots = 0;
    for (int round = 0; round < 3000; ++round) {
        Pool pool{};
        for (std::size_t i = 0; i < pool.size(); ++i)
            pool[i] = settings.below(3) != 0; // includes flags beyond shipCount
        const double budget = budgets[settings.below(std::size(budgets))];
        const double maxDupes = limits[settings.below(std::size(limits))];
        const std::uint8_t lastSlot = settings.below(2) != 0 ? StandardLastSlot : Sc3LastSlot;
        const std::uint64_t seed = settings.next();
        SCOPED_TRACE(testing::Message() << "budget " << budget << " limit " << maxDupes << " last slot "
                                        << int(lastSlot) << " seed " << seed);

        const Draw d = draw(ships, pool, shipCount, lastSlot, budget, maxDupes, seed);

        std::int64_t sum = 0;
        std::map<int, int> picks;
        bool gapSeen = false;
        for (int slot = 0; slot <= lastSlot; ++slot) {
            const int number = d.team[static_cast<std::size_t>(slot)];
            if (number == 0) {
                gapSeen = true;
                continue;
            }
            ++filledSlots;
            ASSERT_FALSE(gapSeen) << "ship after an empty slot at " << slot;
            ASSERT_GE(number, 1);
            ASSERT_LE(static_cast<std::size_t>(number), shipCount);
            ASSERT_TRUE(pool[static_cast<std::size_t>(number - 1)]) << "ship " << number << " not in the pool";
            sum += ships[static_cast<std::size_t>(number - 1)].Cost;
            ++picks[number];
        }
        for (int slot = lastSlot + 1; slot < 25; ++slot)
            ASSERT_EQ(d.team[static_cast<std::size_t>(slot)], 0);
        ASSERT_EQ(d.total, sum);
        ASSERT_LE(static_cast<double>(d.total), budget);

        const int allowed = maxDupes < 1 ? 0 : static_cast<int>(std::floor(maxDupes));
        for (const auto& [number, count] : picks)
            ASSERT_LE(count, allowed) << "ship " << number;

        // Ending early: with a free slot left and the total below the budget,
        // no pool ship with picks left may still fit.
        const int teamSize = std::accumulate(picks.begin(), picks.end(), 0,
                                             [](int n, const auto& entry) { return n + entry.second; });
        if (teamSize <= lastSlot && static_cast<double>(d.total) < budget) {
            for (std::size_t i = 0; i < shipCount; ++i) {
                if (!pool[i] || picks[static_cast<int>(i + 1)] >= allowed)
                    continue;
                ASSERT_GT(static_cast<double>(d.total + ships[i].Cost), budget)
                    << "ship " << i + 1 << " still fitted when the draw stopped";
            }
        }
    }
    EXPECT_GT(filledSlots, 10000); // the settings above do produce real teams
}

// Chi-square statistic of observed counts against equal expected counts.
double chiSquare(const std::vector<int>& observed, double expected) {
    double statistic = 0;
    for (const int count : observed)
        statistic += (count - expected) * (count - expected) / expected;
    return statistic;
}

TEST(GenerateTeam, FirstPickIsUniformOverThePool) {
    // Ten pool ships of different costs, all affordable: each must come first
    // equally often. With 9 degrees of freedom the statistic exceeds 27.88
    // only once in a thousand fair runs; the seed is fixed, so the outcome is
    // the same on every run.
    const ShipTable ships = tableWithCosts({5, 30, 12, 25, 7, 19, 28, 10, 16, 22, 40, 1});
    Pool pool{};
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        pool[static_cast<std::size_t>(i)] = true;
    constexpr int Draws = 20000;
    std::vector<int> firstPicks(10, 0);
    Random random(20240601);
    for (int i = 0; i < Draws; ++i) {
        const Team team = GenerateTeam(pool, ships, 12, StandardLastSlot, 200, 1, random).team;
        ASSERT_GE(team[0], 1);
        ASSERT_LE(team[0], 10);
        ++firstPicks[team[0] - 1u];
    }
    EXPECT_LT(chiSquare(firstPicks, Draws / 10.0), 27.88);
}

TEST(GenerateTeam, PicksIgnoreHowManyPicksAShipHasLeft) {
    // Three ships, limit 2: at the second pick the first ship has one pick
    // left and the others two, yet all three are equally likely, so the
    // second slot repeats the first one time in three. Weighting by the
    // allowance would make it one time in five.
    const ShipTable ships = tableWithCosts({1, 1, 1});
    constexpr int Draws = 30000;
    int repeats = 0;
    Random random(777);
    for (int i = 0; i < Draws; ++i) {
        const Team team = GenerateTeam(poolOfFirst(3), ships, 3, StandardLastSlot, 200, 2, random).team;
        repeats += team[1] == team[0] ? 1 : 0;
    }
    // One degree of freedom: 10.83 is the 0.1 % point.
    const double statistic = (repeats - Draws / 3.0) * (repeats - Draws / 3.0) / (Draws / 3.0)
        + (Draws - repeats - 2 * Draws / 3.0) * (Draws - repeats - 2 * Draws / 3.0) / (2 * Draws / 3.0);
    EXPECT_LT(statistic, 10.83) << repeats << " repeats of " << Draws;
}

TEST(GenerateTeam, SameSeedSameTeam) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        const Draw first = draw(ships, poolOfFirst(25), 25, StandardLastSlot, 200, 2, seed);
        const Draw second = draw(ships, poolOfFirst(25), 25, StandardLastSlot, 200, 2, seed);
        ASSERT_EQ(first.team, second.team);
        ASSERT_EQ(first.total, second.total);
    }
}

} // namespace
} // namespace velkoran

namespace velkoran {
namespace {

// The draw written a second time, plainly and step by step from its rules,
// with the candidate list as a vector. Both versions consume the same random
// numbers, so any difference in the list's order after a swap or a removal
// shows up as a different team.
Draw referenceDraw(const ShipTable& ships, const Pool& pool, int shipCount, int lastSlot, double budget,
                   double maxDupes, std::uint64_t seed) {
    struct Entry {
        int ship;
        double allowance;
    };
    Draw result;
    std::vector<Entry> list;
    for (int i = 0; i < shipCount; ++i) {
        if (pool[static_cast<std::size_t>(i)])
            list.push_back({i, maxDupes});
    }
    Random random(seed);
    int count = static_cast<int>(list.size());
    int slot = 0;
    auto entry = [&](int p) -> Entry& { return list[static_cast<std::size_t>(p)]; };
    for (;;) {
        // Affordability pass.
        const int last = count - 1;
        for (int p = 0; p <= last; ++p) {
            auto fits = [&](int q) {
                return static_cast<double>(result.total + ships[static_cast<std::size_t>(entry(q).ship)].Cost)
                    <= budget;
            };
            if (fits(p))
                continue;
            int j = count - 1;
            while (j > p && !fits(j))
                --j;
            if (j > p) {
                std::swap(entry(p), entry(j));
            } else {
                count = p;
                break;
            }
        }
        // Exhaustion pass.
        for (int p = 0; p < count;) {
            if (entry(p).allowance >= 1) {
                ++p;
                continue;
            }
            std::swap(entry(p), entry(count - 1));
            --count;
        }
        // Pick.
        if (count > 0 && static_cast<double>(result.total) < budget) {
            Entry& picked = entry(static_cast<int>(random.below(static_cast<std::uint64_t>(count))));
            result.team[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(picked.ship + 1);
            picked.allowance -= 1;
            result.total += ships[static_cast<std::size_t>(picked.ship)].Cost;
        }
        ++slot;
        if (static_cast<double>(result.total) > budget || slot > lastSlot || count < 1)
            return result;
    }
}

TEST(GenerateTeam, MatchesTheStepByStepDrawExactly) {
    // Costs with negative values and a mix of budgets make the affordability
    // pass swap and cut often.
    Random settings(31337);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::int32_t> costs(30);
        for (std::int32_t& cost : costs)
            cost = static_cast<std::int32_t>(settings.below(61)) - 10;
        const ShipTable ships = tableWithCosts(costs);
        Pool pool{};
        for (bool& flag : pool)
            flag = settings.below(4) != 0;
        const int shipCount = static_cast<int>(settings.below(31));
        const int lastSlot = settings.below(2) != 0 ? StandardLastSlot : Sc3LastSlot;
        const double budget = static_cast<double>(settings.below(400)) / 2 - 20;
        const double maxDupes = static_cast<double>(settings.below(14)) / 2 - 1;
        const std::uint64_t seed = settings.next();
        SCOPED_TRACE(testing::Message() << "round " << round);

        const Draw expected = referenceDraw(ships, pool, shipCount, lastSlot, budget, maxDupes, seed);
        const Draw actual = draw(ships, pool, static_cast<std::size_t>(shipCount),
                                 static_cast<std::uint8_t>(lastSlot), budget, maxDupes, seed);
        ASSERT_EQ(actual.team, expected.team);
        ASSERT_EQ(actual.total, expected.total);
    }
}

} // namespace
} // namespace velkoran
