// velkoran-cli's arena options run as their own process: bans, the goals for
// the totals, the arena's rules, re-rolling one slot, and the JSON that
// carries them.

#include "clidraw.h"
#include "clirun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

namespace velkoran::clitest {
namespace {

namespace fs = std::filesystem;

// Takes its argument by value, so the caller's list keeps its order while a test compares just
// which ships a team has.
std::vector<int> sorted(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool holds(const DrawnTeam& team, int number) {
    return std::find(team.slots.begin(), team.slots.end(), number) != team.slots.end();
}

// Looks only at shipsIn(), because several empty slots all hold 0 and would count as duplicates.
// Sorting brings equal numbers side by side, where adjacent_find sees them.
bool hasDuplicates(const DrawnTeam& team) {
    const std::vector<int> ships = sorted(shipsIn(team));
    return std::adjacent_find(ships.begin(), ships.end()) != ships.end();
}

const std::string ArenaNotApplied = "The Thraddash Torch is not banned: the arena's ban needs The Ur-Quan "
                                    "Masters' ships in their order, at least 19 ships and none from Star "
                                    "Control 3.\n";

// --- Bans -------------------------------------------------------------------

TEST(CliBans, ShipsBannedByNumberOrNameAreLeftOutOfTheirPlayersPool) {
    // Ships 14, 20 and 25 are the only ones costing 5 to 7 points, and all
    // three fit the budget, so player 1's team is every one not banned.
    const std::string translated = programFolder() + "/ships/uqm-lang.csv";
    struct Case {
        const char* what;
        std::vector<std::string> options;
        // Player 1's ships in ascending order, whatever slots they were drawn into.
        std::vector<int> team1;
        // Compared as parsed, without sorting: the JSON has to list each player's bans in
        // ascending order and a repeated ban once.
        std::vector<int> banned1, banned2;
    };
    // In the case where bans add up, player 1 loses 14, named twice, and Zoq-Fot-Pik Stinger (25),
    // which leaves 20, while player 2 gets only the 14 from --ban. The translated case needs a
    // capital umlaut to match its small letter, so folding ASCII letters alone is not enough.
    const Case cases[] = {
        {"no ban", {}, {14, 20, 25}, {}, {}},
        {"a name in other case", {"--p1-ban", "umgah DRONE"}, {14, 25}, {20}, {}},
        {"a number and a name for both", {"--ban", "25, Umgah Drone"}, {14}, {20, 25}, {20, 25}},
        {"the other player's ban leaves this pool", {"--p2-ban", "14,20,25"}, {14, 20, 25}, {}, {14, 20, 25}},
        {"bans add up and may repeat",
         {"--p1-ban", "14", "--ban", "14", "--p1-ban=Zoq-Fot-Pik Stinger"},
         {20},
         {14, 25},
         {14}},
        {"an empty list bans nothing", {"--ban", ""}, {14, 20, 25}, {}, {}},
        {"a translated name with an umlaut in capitals",
         {"--catalogue", translated, "--p1-ban", "SHOFIXTI-SP\xC3\x84HER,umgah-drohne"},
         {25},
         {14, 20},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cost range applies to player 1 alone, which is why only that team is predictable
        // here; for player 2 the test checks just the bans.
        std::vector<std::string> options = {"--seed", "1", "--p1-cost", "5..7"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Drawn drawn = draw(options);
        EXPECT_EQ(sorted(shipsIn(drawn.teams[0])), c.team1);
        EXPECT_EQ(drawn.teams[0].banned, c.banned1);
        EXPECT_EQ(drawn.teams[1].banned, c.banned2);
    }
}

TEST(CliBans, ABannedShipIsNeverDrawn) {
    // A budget that no team reaches fills all 14 slots from 25 ships, so a
    // ship that the ban missed would show up in most teams.
    for (int seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // --ban reaches both players and mixes a name with a number; the other two options add one
        // ship each. That leaves each player 22 of 25 ships for 14 slots.
        const Drawn drawn = draw({"--seed", std::to_string(seed), "--budget", "1000", "--ban",
                                  "Arilou Skiff,8", "--p1-ban", "3", "--p2-ban", "pkunk fury"});
        EXPECT_EQ(shipsIn(drawn.teams[0]).size(), 14u);
        for (const int number : {2, 8, 3})
            EXPECT_FALSE(holds(drawn.teams[0], number)) << number;
        for (const int number : {2, 8, 13})
            EXPECT_FALSE(holds(drawn.teams[1], number)) << number;
        EXPECT_EQ(drawn.teams[0].banned, (std::vector<int>{2, 3, 8}));
        EXPECT_EQ(drawn.teams[1].banned, (std::vector<int>{2, 8, 13}));
    }
}

TEST(CliBans, ShipsTheCatalogueDoesNotHaveAreUsageErrors) {
    ScratchFolder folder;
    // A name with a comma in it can only be banned by its number.
    writeFile(folder / "comma.csv", "h\n1;Foo, the Bar;10;arilou.jpg;sc1;1;0;0;0\n");
    const std::string translated = programFolder() + "/ships/uqm-lang.csv";
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // A name has to match whole: Arilou alone is not Arilou Skiff, though the 1 before it is
    // accepted. The 20-digit number is too large for 64 bits and must come back digit for digit.
    // "Foo, the Bar" is split at its comma, so the message names only Foo. With the translated
    // catalogue the English name is unknown.
    const Case cases[] = {
        {{"draw", "--ban", "Foo"},
         usageError("draw", "unknown ship \"Foo\" in --ban: the catalogue has no ship of that name")},
        {{"draw", "--json", "--p2-ban", "1,Arilou"},
         usageError("draw", "unknown ship \"Arilou\" in --p2-ban: the catalogue has no ship of that name")},
        {{"draw", "--p1-ban", "26"},
         usageError("draw", "ship number 26 in --p1-ban is not in the catalogue, which has 25 ships")},
        {{"draw", "--ban", "0"},
         usageError("draw", "ship number 0 in --ban is not in the catalogue, which has 25 ships")},
        {{"draw", "--ban", "99999999999999999999"},
         usageError("draw",
                    "ship number 99999999999999999999 in --ban is not in the catalogue, which has 25 ships")},
        {{"draw", "--catalogue", translated, "--ban", "Umgah Drone"},
         usageError("draw", "unknown ship \"Umgah Drone\" in --ban: the catalogue has no ship of that name")},
        {{"draw", "--catalogue", folder / "comma.csv", "--ban", "Foo, the Bar"},
         usageError("draw", "unknown ship \"Foo\" in --ban: the catalogue has no ship of that name")},
        {{"draw", "--catalogue", folder / "comma.csv", "--ban", "2"},
         usageError("draw", "ship number 2 in --ban is not in the catalogue, which has 1 ship")},
        {{"reroll", "--team", "1", "--slot", "1", "--p1-ban", "Nothing"},
         usageError("reroll",
                    "unknown ship \"Nothing\" in --p1-ban: the catalogue has no ship of that name")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        const RunResult run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // The ship with the comma can be banned by its number. That empties both pools of the one-ship
    // catalogue, which is a notice and not a usage error: the draw still gives its JSON, and
    // player 1's team has no ship.
    const Drawn byNumber = drawSaying(
        {"--catalogue", folder / "comma.csv", "--ban", "1"},
        "Player 1's pool is empty: every ship is banned or filtered out. Player 2's pool is empty: every "
        "ship is banned or filtered out.\n");
    EXPECT_EQ(byNumber.teams[0].banned, std::vector<int>{1});
    EXPECT_TRUE(shipsIn(byNumber.teams[0]).empty());
}

// --- Goals ------------------------------------------------------------------

TEST(CliGoals, ReachedGoalsAreSaidInTheJsonAndNothingOnStderr) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        // Two flags for the goals asked for, then what came of them: exact has one result per
        // team, equal one for the pair. A goal not asked for has nullopt, which differs from
        // false, a goal missed.
        DrawnGoals goals;
        std::optional<long long> total; // both teams' total, when a goal sets it
    };
    // A budget of 77.9 counts as reached at 77, so the fraction is no shortfall. With --equal
    // alone there is no total to name in advance; the case leaves it out, and the two totals are
    // compared with each other.
    const Case cases[] = {
        {"no goal", {}, {false, false, std::nullopt, std::nullopt}, std::nullopt},
        {"exact", {"--exact"}, {true, false, std::array<bool, 2>{true, true}, std::nullopt}, 200},
        {"equal", {"--equal"}, {false, true, std::nullopt, true}, std::nullopt},
        {"both", {"--exact", "--equal"}, {true, true, std::array<bool, 2>{true, true}, true}, 200},
        {"exact with another budget",
         {"--exact", "--budget", "77.9"},
         {true, false, std::array<bool, 2>{true, true}, std::nullopt},
         77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--seed", "21"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Drawn drawn = draw(options);
        EXPECT_EQ(drawn.goals.exact, c.goals.exact);
        EXPECT_EQ(drawn.goals.equal, c.goals.equal);
        EXPECT_EQ(drawn.goals.exactReached, c.goals.exactReached);
        EXPECT_EQ(drawn.goals.equalReached, c.goals.equalReached);
        if (c.total) {
            EXPECT_EQ(drawn.teams[0].total, *c.total);
            EXPECT_EQ(drawn.teams[1].total, *c.total);
        }
        if (c.goals.equal) {
            EXPECT_EQ(drawn.teams[0].total, drawn.teams[1].total);
        }
        for (const DrawnTeam& team : drawn.teams) {
            // The printed total is checked against the sum of the ships' costs, so a goal can't
            // pass on a wrong total. It may not be reached with a second copy of a ship either.
            EXPECT_EQ(team.total, costSum(team));
            EXPECT_FALSE(hasDuplicates(team));
        }
    }
}

TEST(CliGoals, AMissedGoalIsSaidOnStderrAndTheTeamsStand) {
    ScratchFolder folder;
    // Two ships of 30 points: no team reaches 200.
    writeFile(folder / "small.csv", "h\n1;Big A;30;arilou.jpg;sc1;1;0;0;0\n2;Big B;30;vux.bmp;sc2;1;0;0;0\n");
    const std::string small = folder / "small.csv";
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string notice;
        std::array<long long, 2> totals;
        // In team order: {true, false} in the second case says that only team 2 missed the budget.
        std::optional<std::array<bool, 2>> exactReached;
        std::optional<bool> equalReached;
    };
    // With one copy of each ship, the small catalogue gives at most 30 + 30 = 60 points, 140 short
    // of 200. With ship 2 banned, player 2 has one ship of 30 and lacks 30 of 60. Costs of 5 and 6
    // each match a single ship, so those totals can't meet. In the last case the teams are equal
    // at 60, and only the missed budget is reported.
    const Case cases[] = {
        {"200 out of reach",
         {"--catalogue", small, "--exact"},
         "Team 1 falls 140 points short of the budget: it has 60 of 200 points.\n"
         "Team 2 falls 140 points short of the budget: it has 60 of 200 points.\n",
         {60, 60},
         std::array<bool, 2>{false, false},
         std::nullopt},
        {"only one team short",
         {"--catalogue", small, "--exact", "--budget", "60", "--p2-ban", "2"},
         "Team 2 falls 30 points short of the budget: it has 30 of 60 points.\n",
         {60, 30},
         std::array<bool, 2>{true, false},
         std::nullopt},
        {"no common total",
         {"--equal", "--p1-cost", "5..5", "--p2-cost", "6..6"},
         "No total was drawn for both teams: team 1 has 5 points and team 2 has 6.\n",
         {5, 6},
         std::nullopt,
         false},
        {"equal reached but not exact",
         {"--catalogue", small, "--exact", "--equal"},
         "Team 1 falls 140 points short of the budget: it has 60 of 200 points.\n"
         "Team 2 falls 140 points short of the budget: it has 60 of 200 points.\n",
         {60, 60},
         std::array<bool, 2>{false, false},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // --json has to stay the second entry: the text run below erases that one and keeps the
        // seed and options, so both runs make the same draw.
        std::vector<std::string> arguments = {"draw", "--json", "--seed", "2"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult json = runCli(arguments);
        EXPECT_EQ(json.exitCode, 0);
        EXPECT_EQ(json.err, c.notice);
        const Drawn drawn = parseDraw(json.out);
        EXPECT_EQ(drawn.teams[0].total, c.totals[0]);
        EXPECT_EQ(drawn.teams[1].total, c.totals[1]);
        EXPECT_EQ(drawn.goals.exactReached, c.exactReached);
        EXPECT_EQ(drawn.goals.equalReached, c.equalReached);

        // Text: the teams on stdout as always, the notice on stderr.
        arguments.erase(arguments.begin() + 1);
        const RunResult text = runCli(arguments);
        EXPECT_EQ(text.exitCode, 0);
        EXPECT_EQ(text.err, c.notice);
        // rfind with position 0 can match only at the start, so this tests that stdout begins with
        // these lines and the notice has not slipped in before them.
        EXPECT_EQ(text.out.rfind(
                      "Seed: 2\nPlayer 1 (Random Team 1): total " + std::to_string(c.totals[0]) + "\n", 0),
                  0u)
            << text.out;
    }
}

// --- The arena's rules ------------------------------------------------------

TEST(CliArena, TheThraddashTorchIsNeverDrawnAndTheLimitsAreTheArenas) {
    // The ban and the limit of one copy must hold for whatever team is drawn, so ten seeds are
    // tried. --exact makes each team reach 200 points, which it must do without the Torch.
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Drawn drawn = draw({"--seed", std::to_string(seed), "--rules", "arena", "--exact"});
        for (const DrawnTeam& team : drawn.teams) {
            EXPECT_FALSE(holds(team, ThraddashTorch));
            EXPECT_EQ(team.banned, std::vector<int>{ThraddashTorch});
            EXPECT_EQ(team.total, 200);
            EXPECT_FALSE(hasDuplicates(team));
        }
    }
}

TEST(CliArena, ExplicitLimitsWinWhateverTheirOrder) {
    // Ilwrath Avenger (7) and the Thraddash Torch are the 10-point ships,
    // and the Shofixti Scout (14) is the only 5-point one.
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::vector<int> team1;
        // Player 2 has no cost range and can reach the budget, so this total tells which budget
        // was in force. Player 1's few cheap ships fall short of it.
        long long total2; // with --exact
        std::vector<int> banned;
    };
    // A range of 5..5 leaves player 1 only ship 14, so the number of copies shows the duplicate
    // limit: one under the arena's rules, three with --max-dupes 3, whether it stands before or
    // after --rules. The budget of 100 is tried in both orders too. A later --rules none lifts the
    // ban and brings ship 19 back.
    const Case cases[] = {
        {"the arena bans the Torch", {"--rules", "arena", "--p1-cost", "10..10"}, {7}, 200, {19}},
        {"no rules", {"--p1-cost", "10..10"}, {7, 19}, 200, {}},
        {"the last --rules counts",
         {"--rules", "arena", "--rules", "none", "--p1-cost", "10..10"},
         {7, 19},
         200,
         {}},
        {"one of each ship", {"--rules", "arena", "--p1-cost", "5..5"}, {14}, 200, {19}},
        {"duplicates given after",
         {"--rules", "arena", "--max-dupes", "3", "--p1-cost", "5..5"},
         {14, 14, 14},
         200,
         {19}},
        {"duplicates given before",
         {"--max-dupes", "3", "--rules", "arena", "--p1-cost", "5..5"},
         {14, 14, 14},
         200,
         {19}},
        {"budget given after", {"--rules", "arena", "--budget", "100", "--p1-cost", "5..5"}, {14}, 100, {19}},
        {"budget given before", {"--budget=100", "--rules=arena", "--p1-cost", "5..5"}, {14}, 100, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--seed", "5", "--exact"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const RunResult run = [&] {
            std::vector<std::string> arguments = {"draw", "--json"};
            arguments.insert(arguments.end(), options.begin(), options.end());
            return runCli(arguments);
        }();
        EXPECT_EQ(run.exitCode, 0);
        const Drawn drawn = parseDraw(run.out); // player 1 misses the budget: a notice on stderr
        EXPECT_EQ(sorted(shipsIn(drawn.teams[0])), c.team1);
        EXPECT_EQ(drawn.teams[1].total, c.total2);
        EXPECT_EQ(drawn.teams[0].banned, c.banned);
        EXPECT_EQ(drawn.teams[1].banned, c.banned);
    }
}

TEST(CliArena, ACatalogueWithoutTheGamesOrderDrawsWithoutTheBanAndSaysSo) {
    ScratchFolder folder;
    // The catalogue under test comes with a copy of the program, not from --catalogue, so the run
    // has to name that copy.
    const std::string program = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "sc3");
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "json" : "text");
        std::vector<std::string> arguments = {"draw", "--rules", "arena", "--seed", "3"};
        if (json)
            arguments.push_back("--json");
        const RunResult run = runCli(arguments, {}, program);
        EXPECT_EQ(run.exitCode, 0);
        // An arena ban that can't be applied is no error: the draw goes on with exit code 0, the
        // JSON lists no ban, and the team has 25 slots instead of 14.
        EXPECT_EQ(run.err, ArenaNotApplied);
        if (json) {
            const Drawn drawn = parseDraw(run.out);
            EXPECT_TRUE(drawn.teams[0].banned.empty());
            EXPECT_EQ(drawn.teams[0].slots.size(), 25u);
            EXPECT_LE(drawn.teams[0].total, 200);
        }
    }
}

// --- Re-rolling a slot ------------------------------------------------------

TEST(CliReroll, TheSlotGetsAShipThatKeepsTheBudgetAndTheDuplicateLimit) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::vector<int> slots; // the first slots of the new team; the rest are empty
        long long total;
        int replaced;
    };
    // Ships 3 and 5 cost 28 and 17, so a budget of 50 leaves 50 - 45 = 5 points for slot 2, the
    // price of ship 14 alone. Slot 3 of a team with one ship is filled at 28 + 5 = 33, and slot 2
    // stays empty. Ships 7 and 19 both cost 10, yet 19 is the only answer: the ship being replaced
    // is no candidate. With --player 2 the range in --p2-cost counts.
    const Case cases[] = {
        {"only the 5-point ship fits 50",
         {"--team", "3,12,0,5", "--slot", "2", "--budget", "50"},
         {3, 14, 0, 5},
         50,
         12},
        {"an empty slot is filled", {"--team", "3", "--slot", "3", "--budget", "33"}, {3, 0, 14}, 33, 0},
        {"a slot past the team's list is an empty one",
         {"--team", "", "--slot", "14", "--p1-cost", "5..5"},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14},
         5,
         0},
        {"a second copy with two allowed",
         {"--team", "14,12", "--slot", "2", "--budget", "10", "--max-dupes", "2"},
         {14, 14},
         10,
         12},
        {"the player's own pool",
         {"--team", "1", "--slot", "1", "--player", "2", "--p2-cost", "6..6"},
         {25},
         6,
         1},
        {"the other player's pool options do not count",
         {"--team", "7", "--slot", "1", "--p1-cost", "10..10", "--p2-cost", "5..5"},
         {19},
         10,
         7},
        {"the Torch is the other 10-point ship",
         {"--team", "7", "--slot", "1", "--p1-cost", "10..10"},
         {19},
         10,
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--seed", "4"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Rerolled rerolled = reroll(options);
        std::vector<int> expected = c.slots;
        // The tool gives all 14 slots, so the short lists of the table are filled up with 0 for
        // empty.
        expected.resize(14, 0);
        EXPECT_EQ(rerolled.team.slots, expected);
        EXPECT_EQ(rerolled.team.total, c.total);
        EXPECT_EQ(rerolled.replaced, c.replaced);
        EXPECT_EQ(rerolled.seed, 4u);
    }
}

TEST(CliReroll, OnlyTheSlotChangesOverManySeeds) {
    const Drawn drawn = draw({"--seed", "11", "--rules", "arena"});
    const std::vector<int> team = drawn.teams[0].slots;
    // The team in the form that --team reads, with 0 kept for an empty slot so that later ships
    // keep their places.
    std::string list;
    for (int number : team)
        list += (list.empty() ? "" : ",") + std::to_string(number);
    const int filled = static_cast<int>(shipsIn(drawn.teams[0]).size());
    // Stops the test before filled is used as a divisor, and makes sure that the seeds reach at
    // least three slots.
    ASSERT_GE(filled, 3);
    for (int seed = 1; seed <= 12; ++seed) {
        // Goes round the filled slots: with 5 of them, seeds 1, 4 and 5 take slots 2, 5 and 1.
        const int slot = 1 + seed % filled;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", slot " + std::to_string(slot));
        const Rerolled rerolled = reroll({"--team", list, "--slot", std::to_string(slot), "--rules", "arena",
                                          "--seed", std::to_string(seed)});
        ASSERT_EQ(rerolled.team.slots.size(), team.size());
        for (std::size_t i = 0; i < team.size(); ++i) {
            // The slot must hold another ship than before, as the replaced one is no candidate,
            // and the rest must match place by place.
            if (static_cast<int>(i) == slot - 1)
                EXPECT_NE(rerolled.team.slots[i], team[i]);
            else
                EXPECT_EQ(rerolled.team.slots[i], team[i]) << "slot " << i + 1;
        }
        EXPECT_EQ(rerolled.replaced, team[static_cast<std::size_t>(slot - 1)]);
        EXPECT_LE(rerolled.team.total, 200);
        EXPECT_EQ(rerolled.team.total, costSum(rerolled.team));
        EXPECT_FALSE(hasDuplicates(rerolled.team));
        EXPECT_FALSE(holds(rerolled.team, ThraddashTorch));
        EXPECT_EQ(rerolled.team.banned, std::vector<int>{ThraddashTorch});
    }
}

TEST(CliReroll, NoFittingShipExitsWithOne) {
    // The rule that stops the slot in the window's words, as its menu item
    // gives it.
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string err;
    };
    // Ships 3 and 5 cost 45, so 49 leaves 4, one point less than ship 14 needs. In the second case
    // 5 points are left, but ship 14 is already in slot 1 and one copy is the limit. In the third,
    // ship 19 is banned and ship 7 is the one being replaced. The message names the budget, the
    // duplicate limit or the pool accordingly.
    const Case cases[] = {
        {"the rest of the team leaves too little",
         {"--team", "3,12,0,5", "--slot", "2", "--budget", "49"},
         "velkoran-cli: No ship fits slot 2. No other ship fits the budget.\n"},
        {"the only cheap ship is there already",
         {"--team", "14,12", "--slot", "2", "--budget", "10"},
         "velkoran-cli: No ship fits slot 2. No other ship stays within the duplicate limit.\n"},
        {"the arena bans the only other one",
         {"--team", "7", "--slot", "1", "--p1-cost", "10..10", "--rules", "arena", "--json"},
         "velkoran-cli: No ship fits slot 1. No other ship is in the pool.\n"},
        {"an empty pool for player 2",
         {"--team", "1", "--slot", "1", "--player", "2", "--p2-games", ""},
         "velkoran-cli: No ship fits slot 1. No other ship is in the pool.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rerollRefused(c.options, c.err);
    }
}

TEST(CliReroll, TeamsAndSlotsTheCatalogueDoesNotHaveAreUsageErrors) {
    ScratchFolder folder;
    const std::string sc3 = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "sc3");
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // The limit is the number of slots in a team, not the length of --team: slot 14 is accepted
    // with an empty list in the test of filled slots, but slot 15 is refused here.
    const Case cases[] = {
        {{"--team", "1", "--slot", "15"},
         "--slot 15 is past the last slot: teams of this catalogue have 14 slots"},
        {{"--team", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "--slot", "1"},
         "--team lists 15 slots, but teams of this catalogue have 14"},
        {{"--team", "3,26", "--slot", "1"},
         "ship number 26 in --team is not in the catalogue, which has 25 ships"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.options));
        std::vector<std::string> arguments = {"reroll"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, usageError("reroll", c.message));
    }

    // Star Control 3 teams have 25 slots.
    const RunResult wide =
        runCli({"reroll", "--json", "--team", "1", "--slot", "25", "--max-dupes", "2"}, {}, sc3);
    EXPECT_EQ(wide.exitCode, 0) << wide.err;
    const Rerolled rerolled = parseReroll(wide.out);
    EXPECT_EQ(rerolled.team.slots.size(), 25u);
    // Index 24 is slot 25, the last; a catalogue with 14 slots refuses a number that high.
    EXPECT_NE(rerolled.team.slots[24], 0);
}

TEST(CliReroll, TextNamesTheReplacedAndTheNewShip) {
    const RunResult run =
        runCli({"reroll", "--team", "3,12,0,5", "--slot", "2", "--budget", "50", "--seed", "4"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // Slot 3 is empty and gets no line, so the numbers go from 2 to 4. The total is 28 + 5 + 17 =
    // 50. Just one ship fits the 5 free points, so the new ship does not hang on the random
    // sequence.
    EXPECT_EQ(run.out, "Seed: 4\n"
                       "Slot 2: Orz Nemesis (23) replaced by Shofixti Scout (5)\n"
                       "Player 1: total 50\n"
                       "   1. Chenjesu Broodhome (28)\n"
                       "   2. Shofixti Scout (5)\n"
                       "   4. Druuge Mauler (17)\n"
                       "Match code: VK1S-009B-2WGK-K7PN-Q5\n");

    // No seed is given, yet the result is certain: just one ship costs 5 points, and 28 + 5 = 33.
    const RunResult empty = runCli({"reroll", "--team", "3", "--slot", "2", "--p1-cost", "5..5"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_NE(empty.out.find("\nSlot 2: empty, now Shofixti Scout (5)\nPlayer 1: total 33\n"),
              std::string::npos)
        << empty.out;

    // A seed that the tool picks is printed, below 2^53, and repeats the draw.
    std::smatch match;
    // Has to outlive match, which holds iterators into picked.out and not a copy of the seed.
    const RunResult picked = runCli({"reroll", "--team", "3,12,0,5", "--slot", "2"});
    ASSERT_TRUE(std::regex_search(picked.out, match, std::regex("^Seed: (\\d+)\n"))) << picked.out;
    // Up to this bound a double holds every whole number exactly, so a JSON reader that uses
    // doubles keeps the seed unchanged.
    EXPECT_LT(std::stoull(match[1]), 1ull << 53);
    // The whole output is compared, its seed line included, so a given seed has to print just as a
    // picked one does.
    EXPECT_EQ(runCli({"reroll", "--team", "3,12,0,5", "--slot", "2", "--seed", match[1].str()}).out,
              picked.out);
}

// --- The JSON's ship names --------------------------------------------------

TEST(CliJson, ShipNamesStandBesideTheirNumbers) {
    const std::string translated = programFolder() + "/ships/uqm-lang.csv";
    // The translated catalogue keeps the ships' order, so the same numbers lead to the other
    // names.
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "translated" : "default");
        std::vector<std::string> options = {"--seed", "8"};
        if (german) {
            options.push_back("--catalogue");
            options.push_back(translated);
        }
        const Drawn drawn = draw(options);
        for (const DrawnTeam& team : drawn.teams) {
            ASSERT_EQ(team.ships.size(), 14u);
            for (std::size_t slot = 0; slot < 14; ++slot) {
                const int number = team.slots[slot];
                if (number == 0)
                    continue; // the reader has checked that the name is null
                // Ship numbers begin at 1 and the table at 0. The 0 of an empty slot has been
                // skipped above; less 1 it would become a huge index.
                const DefaultShip& ship = DefaultShips[static_cast<std::size_t>(number - 1)];
                EXPECT_EQ(team.ships[slot], german ? ship.translated : ship.name);
            }
        }
    }

    // The same members in the reroll's team.
    const Rerolled rerolled = reroll({"--team", "3,12,0,5", "--slot", "3", "--seed", "4"});
    // Slot 1 keeps ship 3 and its name. Slot 5 lies past the given list, so its name is null, and
    // without --player the team is player 1's.
    EXPECT_EQ(rerolled.team.ships[0], "Chenjesu Broodhome");
    EXPECT_EQ(rerolled.team.ships[4], std::nullopt);
    EXPECT_EQ(rerolled.team.player, 1);
}

} // namespace
} // namespace velkoran::clitest
