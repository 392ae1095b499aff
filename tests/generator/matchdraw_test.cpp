// Draws of both teams under the house rules: each player's budget, totals
// within a margin, mirror teams, and the draw without house rules.

#include "drawtesting.h"
#include "generator/goals.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::drawtest;

// The arena's pool over the default catalogue: every ship but the Thraddash
// Torch (ship 19).
Pool arenaPool() {
    Pool pool = poolOfFirst(defaultCosts.size());
    pool[18] = false;
    return pool;
}

MatchRules arenaSettings(const ShipTable& ships, DrawGoals goals = {}, HouseRules rules = {}) {
    return MatchRules{ships, {arenaPool(), arenaPool()}, 25, StandardLastSlot, 200, 1, goals, rules};
}

GoalDraw drawWithSeeds(const MatchRules& settings, std::uint64_t seed, int bound = GoalDrawBound) {
    Random first(seed), second(seed + 1000);
    return drawBothTeams(settings, first, second, bound);
}

TEST(MatchDraw, WithoutHouseRulesItIsTheGoalDrawSeedForSeed) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    Pool noSmallShips{};
    for (std::size_t i = 0; i < defaultCosts.size(); ++i)
        noSmallShips[i] = defaultCosts[i] >= 12;
    const DrawGoals goalSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const DrawGoals goals : goalSets) {
        for (std::uint64_t seed = 0; seed < 25; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "exact " << goals.exact << " equal " << goals.equal << " seed " << seed);
            const MatchRules settings{ships, {arenaPool(), noSmallShips}, 25, StandardLastSlot, 200, 1,
                                      goals};
            const GoalDraw drawn = drawWithSeeds(settings, seed);
            Random first(seed), second(seed + 1000);
            const DrawRules one{ships, arenaPool(), 25, StandardLastSlot, 200, 1};
            const DrawRules two{ships, noSmallShips, 25, StandardLastSlot, 200, 1};
            const GoalDraw expected = drawWithGoals(one, two, goals, first, second);
            for (std::size_t p = 0; p < 2; ++p) {
                ASSERT_EQ(drawn.teams[p].team, expected.teams[p].team);
                ASSERT_EQ(drawn.teams[p].total, expected.teams[p].total);
            }
            ASSERT_EQ(drawn.draws, expected.draws);
            ASSERT_EQ(drawn.exactReached, expected.exactReached);
            ASSERT_EQ(drawn.equalReached, expected.equalReached);
        }
    }
}

TEST(MatchDraw, EachPlayerDrawsWithinItsOwnBudget) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    struct Case {
        const char* what;
        Handicap handicap;
        std::array<std::int64_t, 2> budgets;
    };
    const Case cases[] = {
        {"player 2 gets 10 points fewer", {Player::Two, -10}, {200, 190}},
        {"player 1 gets 15 points more", {Player::One, 15}, {215, 200}},
        {"a budget never falls below 0", {Player::One, -500}, {0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseRules rules;
        rules.handicap = c.handicap;
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            const GoalDraw plain = drawWithSeeds(arenaSettings(ships, {}, rules), seed);
            const GoalDraw exact = drawWithSeeds(arenaSettings(ships, {true, false}, rules), seed);
            for (std::size_t p = 0; p < 2; ++p) {
                ASSERT_LE(plain.teams[p].total, c.budgets[p]) << "seed " << seed;
                ASSERT_EQ(exact.targets[p], c.budgets[p]);
                ASSERT_TRUE(exact.exactReached[p]) << "seed " << seed;
                ASSERT_EQ(exact.teams[p].total, c.budgets[p]) << "seed " << seed;
            }
        }
    }
}

TEST(MatchDraw, EqualTotalsUnderAHandicapMeetAtTheLowerBudget) {
    // The window and the tool do not offer this pair of rules; the draw
    // still keeps both: the highest total both teams can share is the lower
    // budget, and the player with the higher one falls short of its own.
    // (A handicap of more than a few points leaves no total in common at
    // all, since a draw ends close to its budget.)
    const ShipTable ships = tableWithCosts(defaultCosts);
    HouseRules rules;
    rules.handicap = Handicap{Player::Two, -3};
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const GoalDraw drawn = drawWithSeeds(arenaSettings(ships, {true, true}, rules), seed);
        ASSERT_TRUE(drawn.equalReached);
        ASSERT_EQ(drawn.teams[0].total, 197);
        ASSERT_EQ(drawn.teams[1].total, 197);
        ASSERT_EQ(drawn.exactReached, (std::array<bool, 2>{false, true}));
    }
}

TEST(MatchDraw, TheCapAndTheSizeHoldForBothTeamsUnderEveryGoal) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    HouseRules rules;
    rules.cap = ShipCap{28, 1};
    rules.maxShips = 12;
    const DrawGoals goalSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const DrawGoals goals : goalSets) {
        for (const bool mirror : {false, true}) {
            rules.mirror = mirror;
            for (std::uint64_t seed = 0; seed < 15; ++seed) {
                SCOPED_TRACE(testing::Message() << "exact " << goals.exact << " equal " << goals.equal
                                                << " mirror " << mirror << " seed " << seed);
                const GoalDraw drawn = drawWithSeeds(arenaSettings(ships, goals, rules), seed);
                for (const DrawnTeam& team : drawn.teams) {
                    const std::vector<int> numbers = shipsOf(team.team);
                    EXPECT_LE(numbers.size(), 12u);
                    EXPECT_LE(std::count_if(
                                  numbers.begin(), numbers.end(),
                                  [&](int n) { return ships[static_cast<std::size_t>(n - 1)].Cost >= 28; }),
                              1);
                }
                if (goals.exact) {
                    // Eleven ships under 28 points and one costly ship
                    // still make 200 from this catalogue.
                    EXPECT_EQ(drawn.teams[0].total, 200);
                    EXPECT_EQ(drawn.teams[1].total, 200);
                }
            }
        }
    }
}

TEST(MatchDraw, MarginZeroIsTheEqualGoal) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    HouseRules zero;
    zero.margin = 0;
    for (const bool exact : {false, true}) {
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "exact " << exact << " seed " << seed);
            const GoalDraw byMargin = drawWithSeeds(arenaSettings(ships, {exact, false}, zero), seed);
            const GoalDraw byGoal = drawWithSeeds(arenaSettings(ships, {exact, true}), seed);
            ASSERT_EQ(byMargin.margin, 0);
            ASSERT_EQ(byGoal.margin, 0);
            for (std::size_t p = 0; p < 2; ++p)
                ASSERT_EQ(byMargin.teams[p].team, byGoal.teams[p].team);
            ASSERT_EQ(byMargin.draws, byGoal.draws);
            ASSERT_TRUE(byMargin.equalReached);
        }
    }
}

TEST(MatchDraw, TotalsKeepTheMargin) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    for (const std::int64_t margin : {1, 5, 20}) {
        for (const bool exact : {false, true}) {
            HouseRules rules;
            rules.margin = margin;
            for (std::uint64_t seed = 0; seed < 30; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << "margin " << margin << " exact " << exact << " seed " << seed);
                const GoalDraw drawn = drawWithSeeds(arenaSettings(ships, {exact, false}, rules), seed);
                ASSERT_EQ(drawn.margin, margin);
                ASSERT_TRUE(drawn.marginReached);
                ASSERT_LE(totalsGap(drawn.teams[0].total, drawn.teams[1].total),
                          static_cast<std::uint64_t>(margin));
                for (std::size_t p = 0; p < 2; ++p) {
                    ASSERT_LE(drawn.teams[p].total, 200);
                    if (exact) {
                        ASSERT_TRUE(drawn.exactReached[p]);
                        ASSERT_EQ(drawn.teams[p].total, 200);
                    }
                }
            }
        }
    }
}

using TeamPair = std::pair<std::vector<int>, std::vector<int>>;

// The chance of every pair of teams (as sorted ship numbers) that two plain
// draws give, restricted to the pairs whose totals are within the margin.
std::map<TeamPair, double> exactPairsWithin(const MatchRules& settings, std::int64_t margin) {
    const std::map<Team, double> one = exactTeams(settings.drawRules(Player::One));
    const std::map<Team, double> two = exactTeams(settings.drawRules(Player::Two));
    std::map<TeamPair, double> pairs;
    double within = 0;
    for (const auto& [teamOne, chanceOne] : one) {
        for (const auto& [teamTwo, chanceTwo] : two) {
            const std::int64_t totalOne = teamTotal(teamOne, settings.ships, settings.lastSlot);
            const std::int64_t totalTwo = teamTotal(teamTwo, settings.ships, settings.lastSlot);
            if (!withinMargin(totalOne, totalTwo, margin))
                continue;
            pairs[{sortedShipsOf(teamOne), sortedShipsOf(teamTwo)}] += chanceOne * chanceTwo;
            within += chanceOne * chanceTwo;
        }
    }
    for (auto& entry : pairs)
        entry.second /= within;
    return pairs;
}

TEST(MatchDraw, APairWithinTheMarginIsTwoPlainDrawsRestrictedToIt) {
    // Two settings whose every team can be enumerated. In the first, each
    // team is one ship: player 1 mostly draws ships of 20 points, player 2
    // mostly ships of 40, and only equal totals are within the margin of 5.
    // The two kinds of pair are then equally likely, and so is each of the
    // 18 pairs of ships. Pairing a draw with the other player's draws of
    // earlier rounds would favour the pairs that player 1 completes (a 40
    // meeting one of player 2's many earlier 40s) by about 5 %, which this
    // number of draws shows. In the second, teams have three or four ships
    // and end on several totals, 36 pairs of teams of them within 3 points.
    const ShipTable singles =
        tableWithCosts({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40});
    const ShipTable several = tableWithCosts({5, 10, 20, 25, 15, 30, 35, 12});
    HouseRules oneShip;
    oneShip.maxShips = 1;
    oneShip.margin = 5;
    HouseRules margin3;
    margin3.margin = 3;
    struct Case {
        const char* what;
        MatchRules settings;
    };
    const Case cases[] = {
        {"single ships, equal totals only",
         {singles,
          {poolOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 10}), poolOf({0, 10, 11, 12, 13, 14, 15, 16, 17, 18})},
          20,
          StandardLastSlot,
          200,
          1,
          {},
          oneShip}},
        {"teams of several ships",
         {several,
          {poolOf({0, 1, 2, 3, 4, 7}), poolOf({0, 1, 3, 4, 5, 6})},
          8,
          StandardLastSlot,
          60,
          1,
          {},
          margin3}},
    };
    constexpr int Draws = 40000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chances = exactPairsWithin(c.settings, *c.settings.rules.margin);
        ASSERT_GE(chances.size(), 18u);
        std::map<TeamPair, int> observed;
        Random first(8080), second(9090);
        for (int i = 0; i < Draws; ++i) {
            const GoalDraw drawn = drawBothTeams(c.settings, first, second);
            ASSERT_TRUE(drawn.marginReached);
            const TeamPair pair{sortedShipsOf(drawn.teams[0].team), sortedShipsOf(drawn.teams[1].team)};
            ASSERT_TRUE(chances.count(pair)) << "a pair outside the margin or the rules";
            ++observed[pair];
        }
        const auto [statistic, degrees] = chiSquareAgainst(chances, observed, Draws);
        EXPECT_LT(statistic, chiSquareLimit(degrees)) << degrees << " degrees of freedom";
    }
}

TEST(MatchDraw, AMarginThatNoDrawMeetsEndsAtTheBoundWithTheClosestPair) {
    // Player 1 can only draw 100 points, player 2 only 10 or 50.
    const ShipTable ships = tableWithCosts({100, 10, 50});
    HouseRules rules;
    rules.margin = 5;
    rules.maxShips = 1;
    for (const bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "exact" : "plain");
        const MatchRules settings{
            ships, {poolOf({0}), poolOf({1, 2})}, 3, StandardLastSlot, 100, 1, {exact, false}, rules};
        const GoalDraw drawn = drawWithSeeds(settings, 3, 40);
        EXPECT_FALSE(drawn.marginReached);
        EXPECT_EQ(drawn.draws[0], 40);
        EXPECT_EQ(drawn.teams[0].total, 100);
        EXPECT_EQ(drawn.teams[1].total, 50);
    }
}

TEST(MatchDraw, WhenNoRoundMeetsTheMarginThePairComesFromEveryDraw) {
    // Single ships: player 1 draws 10 or 50, player 2 20 or 60, and a margin
    // of 10 pairs 10 with 20 and 50 with 60. With two rounds only, some seeds
    // give two rounds that miss, such as (10, 60) and (50, 20); the pair is
    // then the best one within the margin among all four draws, here
    // (50, 60), or the closest pair when there is none. The draws are
    // replayed from the same seeds to know them.
    const ShipTable ships = tableWithCosts({10, 50, 20, 60});
    HouseRules rules;
    rules.margin = 10;
    rules.maxShips = 1;
    const MatchRules settings{ships, {poolOf({0, 1}), poolOf({2, 3})}, 4, StandardLastSlot, 100, 1, {},
                              rules};
    int pairedAcrossRounds = 0;
    int missed = 0;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const GoalDraw drawn = drawWithSeeds(settings, seed, 2);
        Random first(seed), second(seed + 1000);
        std::vector<std::int64_t> ones, twos;
        bool roundMet = false;
        for (int round = 0; round < 2 && !roundMet; ++round) {
            ones.push_back(GenerateTeam(settings.drawRules(Player::One), first).total);
            twos.push_back(GenerateTeam(settings.drawRules(Player::Two), second).total);
            roundMet = withinMargin(ones.back(), twos.back(), 10);
        }
        if (roundMet) {
            ASSERT_EQ(drawn.teams[0].total, ones.back());
            ASSERT_EQ(drawn.teams[1].total, twos.back());
            continue;
        }
        const auto has = [](const std::vector<std::int64_t>& totals, std::int64_t total) {
            return std::find(totals.begin(), totals.end(), total) != totals.end();
        };
        // When no pair is within the margin, each player drew one total
        // only (any second total would pair with the other's), and that
        // pair is the closest.
        std::array<std::int64_t, 2> expected{ones[0], twos[0]};
        if (has(ones, 50) && has(twos, 60))
            expected = {50, 60};
        else if (has(ones, 10) && has(twos, 20))
            expected = {10, 20};
        ASSERT_EQ(drawn.teams[0].total, expected[0]);
        ASSERT_EQ(drawn.teams[1].total, expected[1]);
        ASSERT_EQ(drawn.marginReached, withinMargin(expected[0], expected[1], 10));
        pairedAcrossRounds += drawn.marginReached ? 1 : 0;
        missed += drawn.marginReached ? 0 : 1;
    }
    EXPECT_GT(pairedAcrossRounds, 0);
    EXPECT_GT(missed, 0);
}

TEST(MatchDraw, TheExactGoalWithAMarginTakesTheHighestPairWithinIt) {
    // Player 1's ships all cost 30, so every draw of theirs makes 180 and
    // misses the budget; player 2's draws end on many totals up to 200. The
    // pair within 5 points with the highest sum is 180 and 185.
    const ShipTable ships = tableWithCosts({30, 30, 30, 30, 30, 30, 30, 30, 5, 10, 15, 20, 25, 35, 40, 45});
    HouseRules rules;
    rules.margin = 5;
    const MatchRules settings{
        ships,
        {poolOf({0, 1, 2, 3, 4, 5, 6, 7}), poolOf({8, 9, 10, 11, 12, 13, 14, 15, 0, 1})},
        16,
        StandardLastSlot,
        200,
        1,
        {true, false},
        rules};
    const GoalDraw drawn = drawWithSeeds(settings, 11, 3000);
    EXPECT_TRUE(drawn.marginReached);
    EXPECT_EQ(drawn.teams[0].total, 180);
    EXPECT_EQ(drawn.teams[1].total, 185);
    EXPECT_EQ(drawn.exactReached, (std::array<bool, 2>{false, false}));
}

TEST(MatchDraw, MirrorTeamsAreOneDrawFromTheShipsBothMayDraw) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    Pool noCostly = arenaPool();
    for (std::size_t i = 0; i < defaultCosts.size(); ++i)
        noCostly[i] = noCostly[i] && defaultCosts[i] < 25;
    HouseRules rules;
    rules.mirror = true;
    rules.handicap = Handicap{Player::Two, -40};
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const MatchRules settings{ships, {arenaPool(), noCostly}, 25, StandardLastSlot, 200, 1, {}, rules};
        const GoalDraw drawn = drawWithSeeds(settings, seed);
        ASSERT_EQ(drawn.teams[0].team, drawn.teams[1].team);
        ASSERT_EQ(drawn.draws, (std::array<int, 2>{1, 0}));
        ASSERT_LE(drawn.teams[0].total, 160);
        for (const int number : shipsOf(drawn.teams[0].team)) {
            ASSERT_TRUE(arenaPool()[static_cast<std::size_t>(number - 1)]);
            ASSERT_TRUE(noCostly[static_cast<std::size_t>(number - 1)]);
        }
        // The draw is the plain draw from player 1's engine with the
        // intersection of the pools and the lower budget.
        Random first(seed);
        const DrawRules mirror{ships, noCostly, 25, StandardLastSlot, 160, 1};
        ASSERT_EQ(drawn.teams[0].team, GenerateTeam(mirror, first).team);
    }
}

TEST(MatchDraw, MirrorTeamsMeetTheGoalsForTheTotalsAtOnce) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    HouseRules rules;
    rules.mirror = true;
    rules.handicap = Handicap{Player::One, -9};
    rules.margin = 3;
    for (const bool equal : {false, true}) {
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "equal " << equal << " seed " << seed);
            const GoalDraw drawn = drawWithSeeds(arenaSettings(ships, {true, equal}, rules), seed);
            ASSERT_EQ(drawn.targets, (std::array<std::optional<std::int64_t>, 2>{191, 191}));
            ASSERT_EQ(drawn.teams[0].team, drawn.teams[1].team);
            ASSERT_EQ(drawn.teams[0].total, 191);
            ASSERT_EQ(drawn.exactReached, (std::array<bool, 2>{true, true}));
            ASSERT_TRUE(drawn.equalReached);
            ASSERT_TRUE(drawn.marginReached);
            ASSERT_EQ(drawn.draws[1], 0);
        }
    }
}

} // namespace
} // namespace velkoran
