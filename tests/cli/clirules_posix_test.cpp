// velkoran-cli's house rules run as their own process: each option reaches
// the draw and the JSON, the presets by name (the built-in ones and those
// the window saved), the usage errors that only the loaded catalogue
// reveals, and the re-roll under the rules.

#include "clidraw.h"
#include "clirun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace velkoran::clitest {
namespace {

namespace fs = std::filesystem;

// The default catalogue's ships of 30 points: the Chmmr Avatar, the
// Kohr-Ah Marauder and the Ur-Quan Dreadnought.
int costlyShips(const DrawnTeam& team) {
    // Empty slots are dropped first because costOf cannot take 0. Copies of one ship count
    // separately, as they do for the cap: two Avatars are two costly ships.
    const std::vector<int> ships = shipsIn(team);
    return static_cast<int>(std::count_if(ships.begin(), ships.end(), [](int n) { return costOf(n) >= 30; }));
}

// The raw slots are counted, so a number of 0 would give the empty slots.
int copiesOf(const DrawnTeam& team, int number) {
    return static_cast<int>(std::count(team.slots.begin(), team.slots.end(), number));
}

// A settings store in a home folder of its own, as the window leaves it,
// with the given lines in its presets group.
struct SavedSettings {
    // A member of its own, built before the constructor's body runs, because the body already
    // needs its path.
    ScratchFolder home{"velkoran-cli-settings-"};
    explicit SavedSettings(const std::string& presetLines, const std::string& configFolder = ".config") {
        const fs::path folder = fs::path(home.path()) / configFolder / "Velkoran";
        fs::create_directories(folder);
        // The goals group is there on purpose: equalTotals is set so that a test can show that
        // draw does not take it over.
        writeFile((folder / "Velkoran.conf").string(),
                  "[goals]\nequalTotals=true\n\n[presets]\n" + presetLines);
    }
};

// One run per rule and seed: twelve seeds make it unlikely that a rule is kept by luck. Each block
// checks the teams and then the rule as the JSON reports it.
TEST(CliRules, EachHouseRuleReachesTheDrawAndTheJson) {
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string seedText = std::to_string(seed);

        // "30:0" means no ship of 30 points or more, which shuts out the Avatar, the Marauder and
        // the Dreadnought.
        const Drawn capped = draw({"--seed", seedText, "--cap", "30:0"});
        for (const DrawnTeam& team : capped.teams) {
            EXPECT_EQ(costlyShips(team), 0);
            // The printed total is held against a sum from the test's own table of costs.
            EXPECT_EQ(team.total, costSum(team));
        }
        EXPECT_EQ(capped.rules.cap, (std::array<long long, 2>{30, 0}));

        // With up to three copies allowed, the same costly ship could come up again, so this shows
        // that the cap counts copies and not kinds.
        const Drawn oneCostly = draw({"--seed", seedText, "--cap", "30:1", "--max-dupes", "3"});
        for (const DrawnTeam& team : oneCostly.teams)
            EXPECT_LE(costlyShips(team), 1);

        const Drawn small = draw({"--seed", seedText, "--max-ships", "3"});
        for (const DrawnTeam& team : small.teams)
            EXPECT_LE(shipsIn(team).size(), 3u);
        EXPECT_EQ(small.rules.maxShips, 3);

        const Drawn handicap = draw({"--seed", seedText, "--p2-budget", "150", "--exact"});
        EXPECT_EQ(handicap.budgets, (std::array<double, 2>{200, 150}));
        // The handicap is given as player and difference: 150 - 200 = -50 for player 2. With
        // --exact each player must reach their own budget, not a common one.
        EXPECT_EQ(handicap.rules.handicap, (std::array<long long, 2>{2, -50}));
        EXPECT_EQ(handicap.teams[0].total, 200);
        EXPECT_EQ(handicap.teams[1].total, 150);

        const Drawn margin = draw({"--seed", seedText, "--margin", "3"});
        EXPECT_LE(std::llabs(margin.teams[0].total - margin.teams[1].total), 3);
        EXPECT_EQ(margin.marginReached, true);
        EXPECT_EQ(margin.rules.margin, 3);

        const Drawn mirror = draw({"--seed", seedText, "--mirror", "--p1-budget", "120"});
        EXPECT_EQ(mirror.teams[0].slots, mirror.teams[1].slots);
        // The shared team has to fit both budgets, so the lower one, 120, decides. The budgets are
        // still reported as given.
        EXPECT_LE(mirror.teams[0].total, 120);
        EXPECT_TRUE(mirror.rules.mirror);
        EXPECT_EQ(mirror.budgets, (std::array<double, 2>{120, 200}));
    }

    // Without house rules the JSON says so.
    const Drawn plain = draw({"--seed", "5"});
    EXPECT_EQ(plain.budgets, (std::array<double, 2>{200, 200}));
    // Each of these is an optional, so the condition is true as soon as one rule is set.
    EXPECT_FALSE(plain.rules.handicap || plain.rules.cap || plain.rules.maxShips || plain.rules.margin);
    EXPECT_FALSE(plain.rules.mirror);
    EXPECT_EQ(plain.marginReached, std::nullopt);
}

TEST(CliRules, BuiltInPresetsSetTheirRulesAndOptionsWin) {
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string seedText = std::to_string(seed);
        // The preset is combined with a larger budget, which leaves room for more ships and so
        // more chances of a third copy.
        const Drawn twoOfEach = draw({"--seed", seedText, "--rules", "two-of-each", "--budget", "400"});
        const Drawn noThirty = draw({"--seed", seedText, "--rules", "no-30"});
        const Drawn oneThirty = draw({"--seed", seedText, "--rules", "one-30", "--cap", "30:2"});
        for (std::size_t p = 0; p < 2; ++p) {
            // All 25 numbers of the default catalogue are tried, as any ship might be repeated.
            for (int number = 1; number <= 25; ++number)
                EXPECT_LE(copiesOf(twoOfEach.teams[p], number), 2);
            EXPECT_LE(twoOfEach.teams[p].total, 400);
            EXPECT_EQ(twoOfEach.teams[p].banned, std::vector<int>{ThraddashTorch});
            EXPECT_EQ(costlyShips(noThirty.teams[p]), 0);
            EXPECT_EQ(noThirty.teams[p].banned, std::vector<int>{ThraddashTorch});
            EXPECT_LE(costlyShips(oneThirty.teams[p]), 2);
        }
        // The preset alone allows one costly ship; the option raises that to two, and the JSON
        // must report the option's value.
        EXPECT_EQ(oneThirty.rules.cap, (std::array<long long, 2>{30, 2}));
    }
}

TEST(CliRules, APresetSavedInTheWindowIsReadByName) {
    // The space in a name is stored as %20. The other two presets are kept unreadable on purpose:
    // one has no value for points, the other carries another version and an unknown key.
    const std::string league = "League%20night=v1 points=180 dupes=2 arena=1 cap=30:1 ships=8\n"
                               "Broken=v1 points=\n"
                               "Newer=v7 points=200 dupes=1 colour=red\n";
    // The same presets are stored twice, once under .config in the home folder and once in a
    // folder that XDG_CONFIG_HOME names, to cover both places a settings file can be.
    const SavedSettings home(league);
    const SavedSettings xdg(league, "elsewhere");
    const Environment environments[] = {
        {{"HOME", home.home.path()}},
        {{"XDG_CONFIG_HOME", (fs::path(xdg.home.path()) / "elsewhere").string()}},
    };
    for (const Environment& environment : environments) {
        SCOPED_TRACE(environment.begin()->first);
        // The name is typed in other letter case than it was saved, so it must be matched without
        // regard to case. The preset says 8 ships and the option 9.
        const Drawn drawn = draw({"--seed", "3", "--rules", "league NIGHT", "--max-ships", "9"}, environment);
        EXPECT_EQ(drawn.budgets, (std::array<double, 2>{180, 180}));
        EXPECT_EQ(drawn.rules.cap, (std::array<long long, 2>{30, 1}));
        EXPECT_EQ(drawn.rules.maxShips, 9); // the option wins
        // The goals the window remembers are the window's own.
        EXPECT_FALSE(drawn.goals.equal);
        for (const DrawnTeam& team : drawn.teams) {
            // arena=1 in the preset brings the ban along, although no --ban option is given.
            EXPECT_EQ(team.banned, std::vector<int>{ThraddashTorch});
            EXPECT_LE(team.total, 180);
            EXPECT_LE(costlyShips(team), 1);
        }

        const RunResult broken = runCli({"draw", "--rules", "broken"}, environment);
        EXPECT_EQ(broken.exitCode, 2);
        // The message quotes the name as typed, "broken", and not as stored, "Broken". It names
        // the faulty value, so the user knows what to correct.
        EXPECT_EQ(broken.err,
                  usageError("draw", "the preset \"broken\" saved in the window cannot be read: its "
                                     "value \"\" for points is out of range"));
        // This one goes through reroll, to show that both commands read presets and that the hint
        // names the command in use.
        const RunResult newer =
            runCli({"reroll", "--team", "1", "--slot", "1", "--rules", "Newer"}, environment);
        EXPECT_EQ(newer.exitCode, 2);
        EXPECT_EQ(newer.err,
                  usageError("reroll", "the preset \"Newer\" saved in the window cannot be read: it was "
                                       "saved by another version of Velkoran"));
    }
    // Without the store the name means nothing.
    const RunResult unknown = runCli({"draw", "--rules", "League night"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    // The unknown name is answered with the complete list of choices, built-in presets first.
    EXPECT_EQ(unknown.err,
              usageError("draw", "unknown rules \"League night\" for --rules: give none, arena, "
                                 "two-of-each, no-30, one-30 or the name of a preset saved in the "
                                 "window"));
}

TEST(CliRules, ATeamSizeBeyondTheLayoutIsAUsageError) {
    ScratchFolder folder;
    const std::string sc3 = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "sc3");
    const RunResult standard = runCli({"draw", "--max-ships", "15"});
    EXPECT_EQ(standard.exitCode, 2);
    EXPECT_EQ(standard.err,
              usageError("draw", "--max-ships 15 is more than the 14 slots of this catalogue's teams"));
    // The slot count itself is no limit.
    const Drawn full = draw({"--seed", "2", "--budget", "1000", "--max-ships", "14"});
    EXPECT_EQ(shipsIn(full.teams[0]).size(), 14u);
    // A limit equal to the number of slots restricts nothing, so it is reported as no rule at all.
    EXPECT_EQ(full.rules.maxShips, std::nullopt);
    // Star Control 3 teams have 25 slots.
    const RunResult wide = runCli({"draw", "--json", "--max-ships", "20", "--max-dupes", "25"}, {}, sc3);
    EXPECT_EQ(wide.exitCode, 0) << wide.err;
    EXPECT_LE(shipsIn(parseDraw(wide.out).teams[0]).size(), 20u);
}

TEST(CliRules, TheTextSaysTheRulesInWords) {
    const RunResult run =
        runCli({"draw", "--seed", "4", "--p2-budget", "190", "--cap", "30:1", "--max-ships", "10"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The text is cut at the first team's heading. The bracket in the search is needed, as the
    // rules line itself contains "Player 1:" and would otherwise end the cut too early.
    EXPECT_EQ(
        run.out.substr(0, run.out.find("Player 1 (")),
        "Seed: 4\nRules: Player 1: 200 points. Player 2: 190 points. At most one ship of 30 points or more. "
        "At most 10 ships.\n");
    // Without house rules the text is as it always was.
    EXPECT_EQ(runCli({"draw", "--seed", "4", "--rules", "arena"}).out.find("Rules:"), std::string::npos);
}

TEST(CliRules, AMissedMarginIsSaidOnStderr) {
    ScratchFolder folder;
    // Two ships of 30 and 7 points: totals 7 and 30 apart at the least.
    writeFile(folder / "two.csv", "h\n1;Big;30;arilou.jpg;sc1;1;0;0;0\n2;Small;7;vux.bmp;sc2;1;0;0;0\n");
    // Each player is banned from one of the two ships, which leaves Big for player 1 and Small for
    // player 2. The totals 30 and 7 are 23 apart, so a margin of 5 cannot be met.
    const RunResult run = runCli({"draw", "--json", "--seed", "1", "--catalogue", folder / "two.csv",
                                  "--budget", "30", "--p1-ban", "2", "--p2-ban", "1", "--margin", "5"});
    // A missed margin is no error: the teams are still printed and the exit code stays 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.err,
        "No two teams within 5 points of each other were drawn: team 1 has 30 points and team 2 has 7.\n");
    // The output is parsed directly because draw would report the sentence on stderr as a failure.
    const Drawn drawn = parseDraw(run.out);
    EXPECT_EQ(drawn.marginReached, false);
}

TEST(CliRules, ARerollKeepsTheRulesAndNamesTheOneThatStopsIt) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string err;
    };
    // Each case leaves no ship possible for the reason it names. Cap: ship 4 already costs 30 and
    // just 30-point ships may replace 8. Margin: 30 points against the other team's 5. Budget:
    // ships 3 and 5 take 45 of 49, and the cheapest ship costs 5. Player 2: ship 3 takes 28 of 30.
    const Case cases[] = {
        {"the team size",
         {"--team", "1,2", "--slot", "3", "--max-ships", "2"},
         "velkoran-cli: No ship fits slot 3. No ship can be added: the team already has 2 ships.\n"},
        {"the cap",
         {"--team", "4,8", "--slot", "2", "--cap", "30:1", "--p1-cost", "30..30"},
         "velkoran-cli: No ship fits slot 2. No other ship keeps the team within the cap: at most one ship "
         "of 30 points or "
         "more.\n"},
        {"the margin",
         {"--team", "3", "--slot", "1", "--other-team", "14", "--margin", "1", "--p1-cost", "30..30"},
         "velkoran-cli: No ship fits slot 1. No other ship keeps the totals within 1 point.\n"},
        {"the budget under house rules",
         {"--team", "3,12,0,5", "--slot", "2", "--budget", "49", "--mirror"},
         "velkoran-cli: No ship fits slot 2. No other ship fits the budget.\n"},
        {"player 2's own budget",
         {"--team", "3,12", "--slot", "2", "--player", "2", "--p2-budget", "30"},
         "velkoran-cli: No ship fits slot 2. No other ship fits the budget.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rerollRefused(c.options, c.err);
    }

    // The cap holds over many seeds; the JSON gives the rules in force.
    for (int seed = 1; seed <= 10; ++seed) {
        const Rerolled rerolled =
            reroll({"--team", "4,14,6", "--slot", "2", "--cap", "30:1", "--seed", std::to_string(seed)});
        // Ship 4 in slot 1 uses up the cap, so the newcomer must cost under 30 and the count stays
        // at exactly one.
        EXPECT_EQ(costlyShips(rerolled.team), 1) << seed;
        EXPECT_EQ(rerolled.rules.cap, (std::array<long long, 2>{30, 1}));
        // Neither another team nor mirror teams were asked for, so none is reported.
        EXPECT_FALSE(rerolled.otherTeam);
    }
    // The margin keeps the totals within it: the other team totals 16.
    for (int seed = 1; seed <= 10; ++seed) {
        // The other team is 5 + 6 + 5 = 16 and the ship that stays costs 11, so the new one may
        // cost at most 9 to keep the total within 20.
        const Rerolled rerolled = reroll({"--team", "14,6", "--slot", "1", "--other-team", "14,25,0,14",
                                          "--margin", "4", "--seed", std::to_string(seed)});
        EXPECT_LE(std::llabs(rerolled.team.total - 16), 4) << seed;
        ASSERT_TRUE(rerolled.otherTeam);
        // The fourth slot still holds its ship, so the gap before it was kept and the other team
        // was not closed up.
        EXPECT_EQ(rerolled.otherTeam->slots[3], 14);
        EXPECT_EQ(rerolled.otherTeam->player, 2);
    }
}

TEST(CliRules, AMirrorRerollChangesBothTeams) {
    const Rerolled rerolled = reroll({"--team", "3,12,5", "--slot", "2", "--mirror", "--seed", "6"});
    ASSERT_TRUE(rerolled.otherTeam);
    EXPECT_EQ(rerolled.team.slots, rerolled.otherTeam->slots);
    // The ship in the re-rolled slot must really change; getting 12 back would not count as a
    // re-roll.
    EXPECT_NE(rerolled.team.slots[1], 12);
    EXPECT_EQ(rerolled.otherTeam->total, rerolled.team.total);

    // The seed is repeated so that this text describes the same teams, and the total from the JSON
    // can be looked for in it.
    const RunResult text = runCli({"reroll", "--team", "3,12,5", "--slot", "2", "--mirror", "--seed", "6"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(
        text.out.find("Rules: Each player: 200 points. Mirror teams: both players get the same team.\n"),
        std::string::npos)
        << text.out;
    // The newline in front ties the match to the start of a line, which shows that player 2's team
    // is printed as a section of its own.
    EXPECT_NE(text.out.find("\nPlayer 2: total " + std::to_string(rerolled.team.total) + "\n"),
              std::string::npos)
        << text.out;
}

} // namespace
} // namespace velkoran::clitest
