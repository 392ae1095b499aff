// The re-roll of one slot under every rule in force, and the sentence that
// says which rule leaves a slot without a ship.

#include "drawtesting.h"
#include "generator/reroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::drawtest;

// Puts the ship numbers into the slots from slot 0 on. The slots after them keep the value 0,
// which stands for an empty slot, so teamOf({1, 2}) has its first empty slot at index 2. The list
// must be no longer than a team has slots.
Team teamOf(const std::vector<int>& numbers) {
    Team team{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        team[i] = static_cast<std::uint8_t>(numbers[i]);
    return team;
}

// Ships 1 to 7: 10, 20, 30, 40, 5, 30 and 10 points.
const std::vector<std::int32_t> rerollCosts = {10, 20, 30, 40, 5, 30, 10};

// Each row re-rolls one slot of player 1's team and gives the whole answer: the ships that may
// come, or no ship and the stop that names the rule. A row for a later rule needs a pool in which
// the earlier rules still leave some ship, or the stop would name one of those instead. After a
// change to a cost or a pool, work the rows out again.
TEST(RerollRules, CandidatesKeepEveryRuleAndTheFirstRuleLeavingNoneIsNamed) {
    const ShipTable ships = tableWithCosts(rerollCosts);
    const Pool all = poolOfFirst(rerollCosts.size());
    struct Case {
        const char* what;
        // Index 0 is player 1's pool. The pool helper takes positions counted from 0, while teams
        // and expected lists hold ship numbers counted from 1, so poolOf({1}) holds ship 2 alone.
        std::array<Pool, 2> pools;
        double maxPoints;
        double maxDupes;
        // The first flag asks for the whole budget, the second for equal totals.
        DrawGoals goals;
        HouseRules rules;
        std::vector<int> team1, team2;
        int slot; // of player 1's team
        // Compared as a whole vector, so the ship numbers must stand in rising order.
        std::vector<std::uint8_t> expected;
        // Has no value when at least one ship is left.
        std::optional<RerollStop> stop;
    };
    // Starts from default rules and lets the caller change single fields, so a named set differs
    // from no rules only in what its lambda sets.
    const auto rules = [](auto change) {
        HouseRules houseRules;
        change(houseRules);
        return houseRules;
    };
    const HouseRules none;
    const HouseRules sizeTwo = rules([](HouseRules& r) { r.maxShips = 2; });
    // A cap holds the cost from which a ship counts as costly, then the number of such ships
    // allowed. With 30 and 1, ships 3, 4 and 6 compete for a single place.
    const HouseRules capOne = rules([](HouseRules& r) { r.cap = ShipCap{30, 1}; });
    const HouseRules capNone = rules([](HouseRules& r) { r.cap = ShipCap{30, 0}; });
    const HouseRules margin5 = rules([](HouseRules& r) { r.margin = 5; });
    // The handicap lowers player 2's budget to 100 - 50 = 50, or 90 - 50 = 40. As a mirrored ship
    // enters both teams, it has to fit the lower of the two budgets.
    const HouseRules mirror = rules([](HouseRules& r) {
        r.mirror = true;
        r.handicap = Handicap{Player::Two, -50};
    });
    // The ship in the slot is taken out before the rules are applied. With a budget of 40, team 1,
    // 2 without slot 1 has 10 points and 30 to spend: ship 3 at 30 just fits and ship 4 at 40 does
    // not. With a budget of 14 only 4 points are left, less than the cheapest ship's 5.
    const Case cases[] = {
        // Without slot 1 the team is ship 1 (10 points); ship 1 is then
        // there once already.
        {"any other ship that fits", {all, all}, 100, 1, {}, none, {1, 2}, {}, 1, {3, 4, 5, 6, 7}, {}},
        {"a slot past the layout", {all, all}, 100, 1, {}, none, {1, 2}, {}, 14, {}, RerollStop::NoSuchSlot},
        {"a slot before the first", {all, all}, 100, 1, {}, none, {1, 2}, {}, -1, {}, RerollStop::NoSuchSlot},
        {"no other ship in the pool",
         {poolOf({1}), all},
         100,
         1,
         {},
         none,
         {1, 2},
         {},
         1,
         {},
         RerollStop::NoOtherShip},
        {"an empty slot of a full team",
         {all, all},
         100,
         1,
         {},
         sizeTwo,
         {1, 2},
         {},
         2,
         {},
         RerollStop::TeamSize},
        {"a ship of a full team may change",
         {all, all},
         100,
         1,
         {},
         sizeTwo,
         {1, 2},
         {},
         1,
         {3, 4, 5, 6, 7},
         {}},
        {"an empty slot of a team below its size",
         {all, all},
         100,
         1,
         {},
         sizeTwo,
         {1},
         {},
         1,
         {2, 3, 4, 5, 6, 7},
         {}},
        {"the budget", {all, all}, 14, 1, {}, none, {1, 2}, {}, 1, {}, RerollStop::Budget},
        {"the budget leaves the cheap ships", {all, all}, 40, 1, {}, none, {1, 2}, {}, 1, {3, 5, 6, 7}, {}},
        {"the duplicate limit",
         {poolOf({0, 1}), all},
         100,
         1,
         {},
         none,
         {1, 2},
         {},
         1,
         {},
         RerollStop::DuplicateLimit},
        {"the cap keeps a second costly ship out",
         {all, all},
         100,
         1,
         {},
         capOne,
         {3, 1},
         {},
         1,
         {2, 5, 7},
         {}},
        {"the cap leaves none",
         {poolOf({0, 2, 3, 5}), all},
         100,
         1,
         {},
         capOne,
         {3, 1},
         {},
         1,
         {},
         RerollStop::Cap},
        {"a cap of none", {all, all}, 100, 1, {}, capNone, {1}, {}, 0, {2, 5, 7}, {}},
        {"a team over its cap may lose a costly ship",
         {all, all},
         100,
         1,
         {},
         capOne,
         {3, 4},
         {},
         1,
         {1, 2, 5, 7},
         {}},
        // 10 + 40 = 50, the budget: only another ship of 10 keeps it.
        {"at the whole budget", {all, all}, 50, 1, {true, false}, none, {1, 4}, {}, 0, {7}, {}},
        {"nothing keeps the whole budget",
         {poolOf({0, 1, 2, 3, 4, 5}), all},
         50,
         1,
         {true, false},
         none,
         {1, 4},
         {},
         0,
         {},
         RerollStop::WholeBudget},
        // 5 + 20 = 25 of 50: a new total from 25 to 50.
        {"short of the whole budget: not further from it",
         {all, all},
         50,
         1,
         {true, false},
         none,
         {5, 2},
         {},
         0,
         {1, 3, 6, 7},
         {}},
        // Team 1 is 10 + 20, team 2 is 30.
        {"equal totals", {all, all}, 100, 1, {false, true}, none, {1, 2}, {3}, 0, {7}, {}},
        {"nothing keeps the totals equal",
         {poolOf({0, 1, 2, 3, 4, 5}), all},
         100,
         1,
         {false, true},
         none,
         {1, 2},
         {3},
         0,
         {},
         RerollStop::EqualTotals},
        // Team 2 is 40, 10 more: the new total may be 30 to 50.
        {"unequal totals: not further apart",
         {all, all},
         100,
         1,
         {false, true},
         none,
         {1, 2},
         {4},
         1,
         {3, 4, 6},
         {}},
        // Team 2 is 35: the new total may be 30 to 40.
        {"a margin", {all, all}, 100, 1, {}, margin5, {1, 2}, {3, 5}, 1, {3, 6}, {}},
        {"nothing keeps the margin",
         {poolOf({0, 1, 3}), all},
         100,
         1,
         {},
         margin5,
         {1, 2},
         {3, 5},
         1,
         {},
         RerollStop::Margin},
        // Player 2 may not draw ship 3 and has 50 points: without the
        // slot's ship the team is 10, so ship 4 (50 in all) still fits.
        {"mirror teams: both pools and both budgets",
         {all, poolOf({0, 1, 3, 4, 5, 6})},
         100,
         1,
         {},
         mirror,
         {1, 2},
         {1, 2},
         1,
         {4, 5, 6, 7},
         {}},
        {"mirror teams: the lower budget",
         {all, all},
         90,
         1,
         {},
         mirror,
         {1, 2},
         {1, 2},
         1,
         {3, 5, 6, 7},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MatchRules settings{ships,
                                  c.pools,
                                  static_cast<std::uint8_t>(rerollCosts.size()),
                                  StandardLastSlot,
                                  c.maxPoints,
                                  c.maxDupes,
                                  c.goals,
                                  c.rules};
        // Team 2 matters to the rules on totals and to mirror teams. The rows that leave it empty
        // use neither.
        const std::array<Team, 2> teams{teamOf(c.team1), teamOf(c.team2)};
        const RerollChoice choice = rerollCandidates(settings, teams, Player::One, c.slot);
        EXPECT_EQ(choice.ships, c.expected);
        EXPECT_EQ(choice.stop, c.stop);
    }
}

// Compares the match version of rerollCandidates with the overload for a single team on random
// input. Player 2 gets an empty pool and an empty team, so the test also fails if those reach into
// player 1's result when no rule ties the teams together.
TEST(RerollRules, WithoutHouseRulesItIsTheOneTeamReroll) {
    const ShipTable ships = tableWithCosts(defaultCosts);
    Random settings(77);
    for (int round = 0; round < 500; ++round) {
        const Pool pool = [&] {
            Pool p{};
            // Each ship is in the pool with a chance of two in three.
            for (bool& flag : p)
                flag = settings.below(3) != 0;
            return p;
        }();
        const double budget = static_cast<double>(settings.below(300));
        // Limits run from 0 to 3, so a limit that admits no ship at all is covered too.
        const double maxDupes = static_cast<double>(settings.below(4));
        Team team{};
        // Numbers run from 0 to 25, and a 0 leaves a gap between ships. The teams are not drawn by
        // the rules, so they may already exceed the budget or the duplicate limit.
        for (std::size_t s = 0; s < 14; ++s)
            team[s] = static_cast<std::uint8_t>(settings.below(26));
        // Runs from -1 to 14, which takes in one slot before the layout and one after it.
        const auto slot = static_cast<int>(settings.below(16)) - 1;
        SCOPED_TRACE(testing::Message() << "round " << round);
        const MatchRules match{ships, {pool, Pool{}}, 25, StandardLastSlot, budget, maxDupes};
        const DrawRules rules{ships, pool, 25, StandardLastSlot, budget, maxDupes};
        // Only the ships are compared, because the overload for one team returns the list without
        // a stop.
        ASSERT_EQ(rerollCandidates(match, {team, Team{}}, Player::One, slot).ships,
                  rerollCandidates(rules, team, slot));
    }
}

// Re-rolls slot 1 of player 2, once with separate teams and once with mirror teams. Ships 1 and 5
// are already at the limit of one and ship 2 is the one being replaced, which leaves 3, 4, 6 and
// 7.
TEST(RerollRules, TheRedrawChangesTheSlotInBothMirrorTeamsAndOnlyThere) {
    const ShipTable ships = tableWithCosts(rerollCosts);
    const Pool all = poolOfFirst(rerollCosts.size());
    const std::array<Team, 2> teams{teamOf({1, 2, 5}), teamOf({1, 2, 5})};
    for (const bool mirror : {false, true}) {
        HouseRules rules;
        rules.mirror = mirror;
        const MatchRules settings{ships, {all, all}, 7, StandardLastSlot, 100, 1, {}, rules};
        std::map<int, int> picks;
        // Seeded anew for each pass, so both passes are repeatable and neither depends on how many
        // values the other consumed.
        Random random(31);
        for (int i = 0; i < 600; ++i) {
            const std::optional<std::array<DrawnTeam, 2>> redrawn =
                rerollSlot(settings, teams, Player::Two, 1, random);
            ASSERT_TRUE(redrawn);
            const std::uint8_t picked = (*redrawn)[1].team[1];
            ++picks[picked];
            // Player 1 follows the pick only under mirror; otherwise slot 1 still holds ship 2.
            ASSERT_EQ((*redrawn)[0].team[1], mirror ? picked : 2);
            for (std::size_t p = 0; p < 2; ++p) {
                ASSERT_EQ((*redrawn)[p].team[0], 1);
                ASSERT_EQ((*redrawn)[p].team[2], 5);
                // The total has to be recomputed with the new ship: picking ship 3 gives 10 + 30 +
                // 5 = 45 in place of 35. Player 1's total is checked as well, even when that team
                // did not change.
                ASSERT_EQ((*redrawn)[p].total, teamTotal((*redrawn)[p].team, ships, StandardLastSlot));
            }
        }
        // Ships 3, 4, 6 and 7 all turn up.
        EXPECT_EQ(picks.size(), 4u);
    }
    // Without slot 1 the team is 10 + 5 = 15, already the whole budget, so no ship fits and the
    // redraw returns no teams.
    const MatchRules full{ships, {all, all}, 7, StandardLastSlot, 15, 1};
    Random random(1);
    EXPECT_EQ(rerollSlot(full, teams, Player::One, 1, random), std::nullopt);
}

// Draws both teams under random rules and re-rolls every slot of both: each
// candidate must leave both teams within every rule they kept before.
TEST(RerollRules, EveryCandidateKeepsTheRulesThatTheTeamsKept) {
    // The test builds random rules, draws teams under them, then applies each candidate by hand
    // and checks the result against the rules directly. It does not rely on the code that chose
    // the candidates to judge them.
    const ShipTable ships = tableWithCosts(defaultCosts);
    Random settings(606);
    int candidatesSeen = 0;
    for (int round = 0; round < 150; ++round) {
        HouseRules rules;
        // The cap's cost runs from 15 to 30 and its count from 0 to 2.
        if (settings.below(2) != 0)
            rules.cap = ShipCap{static_cast<std::int32_t>(15 + settings.below(16)),
                                static_cast<int>(settings.below(3))};
        // Sizes from 4 to 13 ships.
        if (settings.below(2) != 0)
            rules.maxShips = static_cast<int>(4 + settings.below(10));
        rules.mirror = settings.below(4) == 0;
        // Handicaps run from -20 to 20 and margins from 0 to 7. The else keeps the two from being
        // set together, and the goal of equal totals below is asked for only when neither is set.
        if (settings.below(2) != 0)
            rules.handicap = Handicap{settings.below(2) != 0 ? Player::One : Player::Two,
                                      static_cast<std::int64_t>(settings.below(41)) - 20};
        else if (settings.below(2) != 0)
            rules.margin = static_cast<std::int64_t>(settings.below(8));
        const DrawGoals goals{settings.below(2) != 0,
                              !rules.handicap && !rules.margin && settings.below(3) == 0};
        std::array<Pool, 2> pools{};
        for (Pool& pool : pools) {
            for (std::size_t i = 0; i < defaultCosts.size(); ++i)
                pool[i] = settings.below(5) != 0;
        }
        const MatchRules match{
            ships, pools, 25, StandardLastSlot, 150, 1 + static_cast<double>(settings.below(2)),
            goals, rules};
        // Each player's draw has its own generator, seeded from the settings, so one fixed seed
        // repeats the whole test.
        Random first(settings.next()), second(settings.next());
        const GoalDraw drawn = drawBothTeams(match, first, second, 300);
        const std::array<Team, 2> teams{drawn.teams[0].team, drawn.teams[1].team};
        const std::optional<std::int64_t> margin = match.totalsMargin();
        // A draw can end with totals outside the margin. What the teams did not keep before cannot
        // be demanded of a re-roll, so this is recorded before any slot changes. Without a margin
        // it is simply true.
        const bool totalsKept = !margin || withinMargin(drawn.teams[0].total, drawn.teams[1].total, *margin);
        SCOPED_TRACE(testing::Message() << "round " << round);

        for (const Player player : BothPlayers) {
            for (int slot = 0; slot <= StandardLastSlot; ++slot) {
                const RerollChoice choice = rerollCandidates(match, teams, player, slot);
                // An empty list must come with a stop, and a list with ships must come without
                // one.
                ASSERT_EQ(choice.ships.empty(), choice.stop.has_value());
                for (const std::uint8_t ship : choice.ships) {
                    SCOPED_TRACE(testing::Message() << "player " << playerNumber(player) << " slot " << slot
                                                    << " ship " << int(ship));
                    ++candidatesSeen;
                    std::array<Team, 2> after = teams;
                    after[playerIndex(player)][static_cast<std::size_t>(slot)] = ship;
                    // The same ship enters the same slot of the other team, as a mirrored re-roll
                    // would place it.
                    if (rules.mirror)
                        after[playerIndex(otherPlayer(player))][static_cast<std::size_t>(slot)] = ship;
                    std::array<std::int64_t, 2> totals{};
                    for (const Player owner : BothPlayers) {
                        const std::size_t p = playerIndex(owner);
                        const DrawRules own = match.drawRules(owner);
                        const Team& team = after[p];
                        // Stored before the unchanged team is skipped, since the margin check
                        // after this loop needs both totals.
                        totals[p] = teamTotal(team, ships, StandardLastSlot);
                        // The checks below ask about the new ship, which need not be in the pool
                        // of a player whose team did not change.
                        if (team == teams[p])
                            continue;
                        // Ship numbers start at 1 and pool positions at 0.
                        ASSERT_TRUE(own.pool[ship - 1u]);
                        ASSERT_LE(static_cast<double>(totals[p]), own.budget);
                        ASSERT_LE(std::count(team.begin(), team.end(), ship), own.maxDupes);
                        const std::vector<int> numbers = shipsOf(team);
                        if (rules.maxShips) {
                            ASSERT_LE(numbers.size(), static_cast<std::size_t>(*rules.maxShips));
                        }
                        if (rules.cap) {
                            ASSERT_LE(std::count_if(numbers.begin(), numbers.end(),
                                                    [&](int n) {
                                                        return ships[static_cast<std::size_t>(n - 1)].Cost >=
                                                               rules.cap->cost;
                                                    }),
                                      rules.cap->count);
                        }
                        // Applies only to a team whose draw reached its whole budget; its total
                        // must then stay exactly the same. A team that fell short is not checked
                        // here.
                        if (goals.exact && drawn.exactReached[p]) {
                            ASSERT_EQ(totals[p], drawn.teams[p].total);
                        }
                    }
                    // Comes after the loop over the owners because it compares the totals of both
                    // teams.
                    if (totalsKept && margin) {
                        ASSERT_TRUE(withinMargin(totals[0], totals[1], *margin));
                    }
                }
            }
        }
    }
    // Guards against a test that passes because hardly any candidate was ever checked.
    EXPECT_GT(candidatesSeen, 5000);
}

// The numbers in a sentence come from the rules, so a stop for size, cap or margin is paired with
// rules that set that field. The rows cover the singular and the plural, and for the cap the three
// wordings for a count of 0, 1 and more.
TEST(RerollRules, EachStopHasItsSentence) {
    struct Case {
        RerollStop stop;
        HouseRules rules;
        const char* sentence;
    };
    const auto with = [](auto change) {
        HouseRules rules;
        change(rules);
        return rules;
    };
    const Case cases[] = {
        {RerollStop::NoSuchSlot, {}, "The team has no such slot."},
        {RerollStop::NoOtherShip, {}, "No other ship is in the pool."},
        {RerollStop::TeamSize, with([](HouseRules& r) { r.maxShips = 10; }),
         "No ship can be added: the team already has 10 ships."},
        {RerollStop::TeamSize, with([](HouseRules& r) { r.maxShips = 1; }),
         "No ship can be added: the team already has 1 ship."},
        {RerollStop::Budget, {}, "No other ship fits the budget."},
        {RerollStop::DuplicateLimit, {}, "No other ship stays within the duplicate limit."},
        {RerollStop::Cap, with([](HouseRules& r) {
             r.cap = ShipCap{30, 1};
         }),
         "No other ship keeps the team within the cap: at most one ship of 30 points or more."},
        {RerollStop::Cap, with([](HouseRules& r) {
             r.cap = ShipCap{25, 2};
         }),
         "No other ship keeps the team within the cap: at most 2 ships of 25 points or more."},
        {RerollStop::Cap, with([](HouseRules& r) {
             r.cap = ShipCap{30, 0};
         }),
         "No other ship keeps the team within the cap: no ship of 30 points or more."},
        {RerollStop::WholeBudget, {}, "No other ship keeps the total at the budget."},
        {RerollStop::EqualTotals, {}, "No other ship keeps the totals equal."},
        {RerollStop::Margin, with([](HouseRules& r) { r.margin = 5; }),
         "No other ship keeps the totals within 5 points."},
        {RerollStop::Margin, with([](HouseRules& r) { r.margin = 1; }),
         "No other ship keeps the totals within 1 point."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(rerollStopSentence(c.stop, c.rules), c.sentence);
    }
}

} // namespace
} // namespace velkoran
