// Why a team comes out empty: the sentence for each cause, and that a cause
// is found exactly when the draw gives no ship.

#include "drawtesting.h"
#include "generator/emptyteam.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace velkoran {
namespace {

using namespace velkoran::drawtest;

// Three ships of 5, 12 and 30 points, all in the pool, a budget of 200 and
// one of each: a draw that always picks a ship. Each case changes one thing
// or two from here.
DrawRules plainRules(const ShipTable& ships) {
    // The three ships cost 47 together, so neither the budget of 200 nor the 14 slots get in the
    // way. The cap and the team size are not given here, and cases that need them set them
    // afterwards.
    return {ships, poolOfFirst(3), 3, StandardLastSlot, 200, 1};
}

// Runs a table of rules, each with the expected sentence or none. Where two causes apply at once,
// the table fixes which is named: the duplicate limit before an empty pool, and an empty pool
// before the budget.
TEST(EmptyTeamCause, NamesTheFirstCauseThatApplies) {
    const ShipTable ships = tableWithCosts({5, 12, 30});
    // For the one case in which ships fit a budget of 0 and still cannot be drawn, because a total
    // of 0 is not below 0.
    const ShipTable costless = tableWithCosts({0, 0, 30});
    struct Case {
        const char* name;
        Player player;
        DrawRules rules;
        std::optional<std::string> cause;
    };
    // Gives each case a fresh copy of the plain rules to change, so no case can affect another.
    const auto with = [&ships](auto change) {
        DrawRules rules = plainRules(ships);
        change(rules);
        return rules;
    };
    // Sentences show the whole part of a limit: 0.75 duplicates become 0, and a budget of 4.9
    // becomes 4. Costs are whole numbers, so "4 points or less" means the same as a budget of 4.9.
    const Case cases[] = {
        {"a ship is drawn", Player::One, plainRules(ships), std::nullopt},
        {"no duplicates allowed", Player::One, with([](DrawRules& r) { r.maxDupes = 0; }),
         "Max duplicate ships is 0, so no ship may be drawn."},
        {"a limit below 1 is 0 in whole", Player::Two, with([](DrawRules& r) { r.maxDupes = 0.75; }),
         "Max duplicate ships is 0, so no ship may be drawn."},
        {"a negative limit", Player::One, with([](DrawRules& r) { r.maxDupes = -3; }),
         "Max duplicate ships is -3, so no ship may be drawn."},
        {"the limit comes before an empty pool", Player::One, with([](DrawRules& r) {
             // Both causes hold here, so the sentence shows which one is looked at first.
             r.maxDupes = 0;
             r.pool = {};
         }),
         "Max duplicate ships is 0, so no ship may be drawn."},
        {"a team size of 0", Player::One, with([](DrawRules& r) { r.maxShips = 0; }),
         "The team size is 0, so no ship may be drawn."},
        {"no ship loaded", Player::One, with([](DrawRules& r) { r.shipCount = 0; }),
         "No ships are loaded, so no ship may be drawn."},
        {"an empty pool", Player::One, with([](DrawRules& r) { r.pool = {}; }),
         "Player 1's pool is empty: every ship is banned or filtered out."},
        {"player 2's empty pool", Player::Two, with([](DrawRules& r) { r.pool = {}; }),
         "Player 2's pool is empty: every ship is banned or filtered out."},
        {"pool flags past the loaded ships count for nothing", Player::One, with([](DrawRules& r) {
             // Three ships are loaded, at indices 0 to 2, so neither of these flags stands for a
             // ship that can be drawn.
             r.pool = poolOf({5, 29});
         }),
         "Player 1's pool is empty: every ship is banned or filtered out."},
        {"the pool comes before the budget", Player::One, with([](DrawRules& r) {
             r.pool = {};
             r.budget = 0;
         }),
         "Player 1's pool is empty: every ship is banned or filtered out."},
        {"no ship fits the budget", Player::One, with([](DrawRules& r) { r.budget = 4; }),
         "No ship of player 1's pool costs 4 points or less."},
        {"the budget's whole part", Player::Two, with([](DrawRules& r) { r.budget = 4.9; }),
         "No ship of player 2's pool costs 4 points or less."},
        {"only the pool's ships count", Player::One, with([](DrawRules& r) {
             // Pool indices count from 0, so these are the ships of 12 and 30 points. The ship of
             // 5 would fit the budget of 11.5 but is not in the pool.
             r.pool = poolOf({1, 2});
             r.budget = 11.5;
         }),
         "No ship of player 1's pool costs 11 points or less."},
        {"a budget of 0", Player::One, with([](DrawRules& r) { r.budget = 0; }),
         "No ship of player 1's pool costs 0 points or less."},
        {"a budget equal to a ship's cost draws it", Player::One, with([](DrawRules& r) { r.budget = 5; }),
         std::nullopt},
        {"a budget of 0 with ships of cost 0", Player::Two,
         DrawRules{costless, poolOfFirst(3), 3, StandardLastSlot, 0, 1},
         "The budget of player 2 is 0 points, and a team takes ships only while its total is below its "
         "budget."},
        {"a cap that allows no costly ship, and only costly ships fit", Player::One, with([](DrawRules& r) {
             // A ship that costs exactly the cap's 12 points counts as costly, so both ships of
             // this pool are shut out although the budget has room for them.
             r.pool = poolOf({1, 2});
             r.cap = ShipCap{12, 0};
         }),
         "The cap allows no ship of 12 points or more, and every ship of player 1's pool within the budget "
         "costs that much."},
        {"a cap below 0 counts as 0", Player::One, with([](DrawRules& r) {
             r.pool = poolOf({2});
             r.cap = ShipCap{30, -2};
         }),
         "The cap allows no ship of 30 points or more, and every ship of player 1's pool within the budget "
         "costs that much."},
        {"a cap that leaves a cheaper ship", Player::One, with([](DrawRules& r) {
             // The ship of 5 points is below the cap's cost and still in the pool, so a team can
             // start.
             r.cap = ShipCap{12, 0};
         }),
         std::nullopt},
        {"a cap of one costly ship allows the first", Player::One, with([](DrawRules& r) {
             r.pool = poolOf({2});
             r.cap = ShipCap{30, 1};
         }),
         std::nullopt},
        {"only the ships within the budget count against the cap", Player::One, with([](DrawRules& r) {
             // The ship of 30 does not fit a budget of 20 and the one of 12 is not costly, so a
             // cap of 0 costly ships shuts out nothing that could be drawn.
             r.pool = poolOf({1, 2});
             r.budget = 20;
             r.cap = ShipCap{30, 0};
         }),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(emptyTeamCause(c.player, c.rules), c.cause);
        // The sentence is right only if the draw agrees.
        Random random(7);
        // One seed is enough: whether the first pick has a candidate follows from the rules, and
        // chance decides just which candidate it is.
        EXPECT_EQ(shipsOf(GenerateTeam(c.rules, random).team).empty(), c.cause.has_value());
    }
}

TEST(EmptyTeamCause, FoundExactlyWhenTheDrawGivesNoShip) {
    // Random rules over small tables, with every limit near the edges where
    // a team just starts or fails to start: whatever the seed, the draw is
    // empty exactly when a cause is given.
    Random settings(2024);
    // With NaN as the budget each comparison is false, so a total of 0 is not below it and no team
    // starts; a cause must be found for that too.
    const double budgets[] = {-1, 0, 0.5, 3, 4.99, 5, 9, 12, 200, std::numeric_limits<double>::quiet_NaN()};
    const double limits[] = {-1, 0, 0.5, 0.999, 1, 2.5};
    int empty = 0;
    int drawn = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::int32_t> costs;
        const std::uint64_t count = settings.below(6);
        // Costs run from -2 to 11. A ship of -2 would fit a budget of -1, yet the team stays empty
        // because its starting total of 0 is not below -1.
        for (std::uint64_t i = 0; i < count; ++i)
            costs.push_back(static_cast<std::int32_t>(settings.below(14)) - 2);
        const ShipTable ships = tableWithCosts(costs);
        DrawRules rules{ships};
        // At most five ships are loaded but eight flags are drawn, so flags without a ship behind
        // them come up as well.
        for (std::size_t i = 0; i < 8; ++i)
            rules.pool[i] = settings.below(3) != 0;
        rules.shipCount = static_cast<std::uint8_t>(count);
        rules.lastSlot = settings.below(2) != 0 ? StandardLastSlot : Sc3LastSlot;
        rules.budget = budgets[settings.below(std::size(budgets))];
        rules.maxDupes = limits[settings.below(std::size(limits))];
        // About a third of the rounds get a cap, with a count from -1 to 1. Values in braces are
        // evaluated from left to right, so the two draws keep their order and the rounds stay the
        // same on any compiler.
        if (settings.below(3) == 0)
            rules.cap = ShipCap{static_cast<std::int32_t>(settings.below(12)),
                                static_cast<int>(settings.below(3)) - 1};
        // About a quarter of the rounds get a team size, from -1 to 1, on both sides of the point
        // where a ship may be drawn.
        if (settings.below(4) == 0)
            rules.maxShips = static_cast<int>(settings.below(3)) - 1;
        const Player player = settings.below(2) == 0 ? Player::One : Player::Two;

        const std::optional<std::string> cause = emptyTeamCause(player, rules);
        for (std::uint64_t seed = 0; seed < 3; ++seed) {
            // The three seeds of a round differ, and they do not draw on settings, so the number
            // of draws tried leaves the later rounds' rules unchanged.
            Random random(seed * 977 + static_cast<std::uint64_t>(round));
            const bool isEmpty = shipsOf(GenerateTeam(rules, random).team).empty();
            // The settings' seed is fixed, so the round number in the message leads back to the
            // same rules in the next run.
            ASSERT_EQ(isEmpty, cause.has_value()) << "round " << round << ": " << cause.value_or("no cause");
        }
        ++(cause ? empty : drawn);
    }
    // Both outcomes came up often (about 3,500 and 450 times).
    EXPECT_GT(empty, 300);
    // Guards the test's worth: if the rules drifted so far that nearly every team came out empty,
    // the comparison above would pass while checking one side alone.
    EXPECT_GT(drawn, 300);
}

} // namespace
} // namespace velkoran
