// Rule presets: the built-in ones, the names a player's preset may take,
// the one line of text a player's preset is kept as, the rules in words and
// the split of two budgets into "Max points" and a handicap.

#include "generator/presets.h"
#include "generator/rulewords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace velkoran {
namespace {

// The expected table is matched by position, so the order of the built-in list is part of what is
// checked, and the test of the rules in words relies on it when it indexes the list. Adding or
// moving a preset means changing both.
TEST(BuiltInPresets, AreTheArenaAndItsCommunityVariants) {
    struct Expected {
        const char* name;
        const char* toolName;
        double maxDupes;
        std::optional<ShipCap> cap;
    };
    const Expected expected[] = {
        {"Arena", "arena", 1, std::nullopt},
        {"Two of each", "two-of-each", 2, std::nullopt},
        {"No 30-point ships", "no-30", 1, ShipCap{30, 0}},
        {"One 30-point ship", "one-30", 1, ShipCap{30, 1}},
    };
    // A fatal check, because the loop below indexes the built-in list by the size of the expected
    // table and a shorter list would be read past its end.
    ASSERT_EQ(builtInPresets().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Held by reference, as the lookup by tool name is compared by address below; a copy would
        // have another address and never match.
        const BuiltInPreset& preset = builtInPresets()[i];
        SCOPED_TRACE(preset.name);
        EXPECT_EQ(preset.name, expected[i].name);
        EXPECT_EQ(preset.toolName, expected[i].toolName);
        EXPECT_EQ(builtInPresetForTool(expected[i].toolName), &preset);
        // Every built-in preset is the arena's 200 points and banned Torch;
        // what it does not name is off.
        EXPECT_EQ(preset.values.maxPoints, ArenaBudget);
        EXPECT_EQ(preset.values.maxDupes, expected[i].maxDupes);
        EXPECT_TRUE(preset.values.arenaShipBanned);
        // Starting from default rules and setting the cap alone makes the comparison cover the
        // other house rules too: a handicap, margin, size limit or mirror that slipped into a
        // preset would fail here.
        HouseRules rules;
        rules.cap = expected[i].cap;
        EXPECT_EQ(preset.values.rules, rules);
    }
    // The tool's names are exact.
    EXPECT_EQ(builtInPresetForTool("Arena"), nullptr);
    // The word "none" stands for no rules in velkoran-cli, so the lookup must not find a preset
    // under it; a player's preset is refused that name further down for the same reason.
    EXPECT_EQ(builtInPresetForTool("none"), nullptr);
    EXPECT_EQ(builtInPresetForTool(""), nullptr);
}

// A refusal is a whole sentence for the player, and no value means the name may be used. Names are
// compared without surrounding spaces and without regard to case, against both the shown names and
// the tool's names, so "No-30" collides with the tool name "no-30".
TEST(PresetNames, BuiltInNamesInEitherProgramAreRefused) {
    struct Case {
        const char* name;
        std::optional<std::string> refusal;
    };
    // "Arena 2" and "arenas" pass because the whole name has to match, not its beginning. The
    // refusal quotes the name trimmed but in the player's own case: "  two of EACH " is quoted as
    // "two of EACH".
    const Case cases[] = {
        {"Mine", std::nullopt},
        {"Arena 2", std::nullopt},
        {"arenas", std::nullopt},
        {"", "A preset needs a name."},
        {"   ", "A preset needs a name."},
        {"Arena", "\"Arena\" is the name of a built-in preset: choose another name."},
        {"  two of EACH ", "\"two of EACH\" is the name of a built-in preset: choose another name."},
        {"No-30", "\"No-30\" is the name of a built-in preset: choose another name."},
        {"one 30-point ship", "\"one 30-point ship\" is the name of a built-in preset: choose another name."},
        {"NONE", "\"NONE\" stands for no rules in velkoran-cli: choose another name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(presetNameRefusal(c.name), c.refusal);
    }
    // The two names differ in case in a letter outside ASCII as well: the UTF-8 bytes C3 B6 and C3
    // 96 are the small and capital o with umlaut. Folding only A to Z would take them for
    // different names.
    EXPECT_TRUE(samePresetName(" Zw\xC3\xB6lf ", "ZW\xC3\x96LF"));
    EXPECT_FALSE(samePresetName("Twelve", "Twelve 2"));
}

// Names handed in by the caller are refused in addition to the English ones, by the same
// comparison without case and outer spaces. The length limit counts characters after trimming, so
// 40 pass with spaces around them and 41 do not.
TEST(PresetNames, TranslatedBuiltInNamesAndLongNamesAreRefused) {
    // The window gives its languages' names of the built-in presets.
    const std::vector<std::string> translated{"Je zwei", "\xD0\x9F\xD0\xBE \xD0\xB4\xD0\xB2\xD0\xB0"};
    const std::string forty(40, 'x');
    struct Case {
        const char* what;
        std::string name;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"a German name", "Je zwei", "\"Je zwei\" is the name of a built-in preset: choose another name."},
        {"in another case", " je ZWEI ", "\"je ZWEI\" is the name of a built-in preset: choose another name."},
        {"a Russian name in capitals", "\xD0\x9F\xD0\x9E \xD0\x94\xD0\x92\xD0\x90",
         "\"\xD0\x9F\xD0\x9E \xD0\x94\xD0\x92\xD0\x90\" is the name of a built-in preset: choose another "
         "name."},
        {"the English name still", "Two of each",
         "\"Two of each\" is the name of a built-in preset: choose another name."},
        {"a name of its own", "Je drei", std::nullopt},
        {"40 characters", forty, std::nullopt},
        {"40 characters and spaces around", "  " + forty + "  ", std::nullopt},
        {"41 characters", forty + "x", "A preset's name has at most 40 characters."},
        {"40 two-byte characters", [] {
             // Each letter takes two bytes in UTF-8, so this name is 80 bytes long but 40
             // characters. A limit that counted bytes would refuse it.
             std::string umlauts;
             for (int i = 0; i < 40; ++i)
                 umlauts += "\xC3\xA4";
             return umlauts;
         }(),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(presetNameRefusal(c.name, translated), c.refusal);
    }
    // Without the window's names, only the program's own are known.
    EXPECT_EQ(presetNameRefusal("Je zwei"), std::nullopt);
}

// Saved names can be longer than the limit for new ones, so they are shortened for display only
// when they exceed it: 40 characters stay whole, while a longer name becomes 39 characters and an
// ellipsis, again 40 in all.
TEST(PresetNames, LongSavedNamesAreShownCut) {
    EXPECT_EQ(shownPresetName("Mine"), "Mine");
    EXPECT_EQ(shownPresetName(std::string(40, 'w')), std::string(40, 'w'));
    EXPECT_EQ(shownPresetName(std::string(32767, 'w')), std::string(39, 'w') + "\xE2\x80\xA6");
}

// Writing and reading are checked separately against the same literal text, so a matching mistake
// in both directions cannot cancel out. The literals also pin the saved format: changing how a
// value is written would break these cases.
TEST(PresetText, EveryRuleSetReadsBackAsItWasWritten) {
    RuleSet plain;
    RuleSet everything{150.5, 2.5, true, {}};
    everything.rules.handicap = Handicap{Player::One, -25};
    everything.rules.cap = ShipCap{30, 1};
    everything.rules.maxShips = 10;
    everything.rules.mirror = true;
    // The margin needs a rule set of its own, because a line with both a margin and a handicap is
    // refused on reading and the set above already holds a handicap.
    RuleSet margin{1e16, 0, false, {}};
    margin.rules.margin = 5;
    // The cost in a cap may be negative, unlike the number of ships after the colon, which is
    // refused below 0.
    margin.rules.cap = ShipCap{-3, 0};
    RuleSet extreme{0, -1e300, false, {}};
    // The lowest 64-bit number has no positive counterpart: 9223372036854775808 is one more than
    // the type can hold. Reading the digits first and negating them afterwards would overflow, so
    // this case guards the full range.
    extreme.rules.handicap = Handicap{Player::Two, std::numeric_limits<std::int64_t>::min()};
    extreme.rules.margin.reset();
    extreme.rules.maxShips = 25;
    struct Case {
        const char* what;
        RuleSet values;
        const char* text;
    };
    const Case cases[] = {
        {"the defaults", plain, "v1 points=200 dupes=1 arena=0"},
        {"every rule but the margin", everything,
         "v1 points=150.5 dupes=2.5 arena=1 handicap=1:-25 cap=30:1 ships=10 mirror=1"},
        {"a margin and the highest budget", margin, "v1 points=1e+16 dupes=0 arena=0 cap=-3:0 margin=5"},
        {"extreme numbers", extreme,
         "v1 points=0 dupes=-1e+300 arena=0 handicap=2:-9223372036854775808 ships=25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(presetText(c.values), c.text);
        const Result<RuleSet> read = parsePresetText(c.text);
        // A fatal check with the parser's reason in its output, since the value on the next line
        // exists only when the reading succeeded.
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value(), c.values);
    }
    // Extra spaces between the values do not count, nor does their order.
    const Result<RuleSet> spaced = parsePresetText("  v1   mirror=1 dupes=2.5 points=150.5  arena=1 ships=10 "
                                                   "cap=30:1 handicap=1:-25 ");
    ASSERT_TRUE(spaced.ok());
    EXPECT_EQ(spaced.value(), everything);
    // A house rule that is left out is off.
    const Result<RuleSet> bare = parsePresetText("v1 points=200 dupes=1");
    ASSERT_TRUE(bare.ok());
    // The line leaves out arena as well, and that reads as off. Only points and dupes must be
    // named.
    EXPECT_EQ(bare.value(), plain);
}

// The reasons are clauses that begin with "it" or "its", meant to be completed by the caller, and
// their exact wording is compared.
TEST(PresetText, ABrokenLineIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The version is judged before the rules: the v2 line also holds an unknown rule, yet the
    // version is what gets reported. Numbers must be plain, finite and within the range of their
    // rule, so 0x10, inf and nan are refused, 3000000000 exceeds a 32-bit cost, and ships runs
    // from 1 to 25. The byte FF is not valid UTF-8 and appears in the message as the replacement
    // character, EF BF BD.
    const Case cases[] = {
        {"", "it is not a line of rules"},
        {"points=200 dupes=1", "it is not a line of rules"},
        {"v", "it is not a line of rules"},
        {"vx points=200", "it is not a line of rules"},
        {"v2 points=200 dupes=1 colour=red", "it was saved by another version of Velkoran"},
        {"v0 points=200 dupes=1", "it was saved by another version of Velkoran"},
        {"v1 dupes=1", "it does not name points"},
        {"v1 points=200", "it does not name dupes"},
        {"v1 points=200 dupes=1 colour=red", "it holds \"colour=red\", which is no rule of its version"},
        {"v1 points=200 dupes=1 mirror", "it holds \"mirror\", which is no rule of its version"},
        {"v1 points=200 points=100 dupes=1", "it names \"points\" twice"},
        {"v1 points=-1 dupes=1", "its value \"-1\" for points is out of range"},
        {"v1 points=1e17 dupes=1", "its value \"1e17\" for points is out of range"},
        {"v1 points=nan dupes=1", "its value \"nan\" for points is out of range"},
        {"v1 points=inf dupes=1", "its value \"inf\" for points is out of range"},
        {"v1 points=0x10 dupes=1", "its value \"0x10\" for points is out of range"},
        {"v1 points=200 dupes=", "its value \"\" for dupes is out of range"},
        {"v1 points=200 dupes=1 arena=yes", "its value \"yes\" for arena is out of range"},
        {"v1 points=200 dupes=1 handicap=3:-10", "its value \"3:-10\" for handicap is out of range"},
        {"v1 points=200 dupes=1 handicap=2", "its value \"2\" for handicap is out of range"},
        {"v1 points=200 dupes=1 handicap=2:1.5", "its value \"2:1.5\" for handicap is out of range"},
        {"v1 points=200 dupes=1 cap=30", "its value \"30\" for cap is out of range"},
        {"v1 points=200 dupes=1 cap=30:-1", "its value \"30:-1\" for cap is out of range"},
        {"v1 points=200 dupes=1 cap=3000000000:1", "its value \"3000000000:1\" for cap is out of range"},
        {"v1 points=200 dupes=1 ships=0", "its value \"0\" for ships is out of range"},
        {"v1 points=200 dupes=1 ships=26", "its value \"26\" for ships is out of range"},
        {"v1 points=200 dupes=1 margin=-5", "its value \"-5\" for margin is out of range"},
        {"v1 points=200 dupes=1 margin=99999999999999999999",
         "its value \"99999999999999999999\" for margin is out of range"},
        {"v1 points=200 dupes=1 mirror=2", "its value \"2\" for mirror is out of range"},
        {"v1 points=200 dupes=1 handicap=2:-10 margin=5", "it sets a margin together with a handicap"},
        {"v1 points=200 dupes=1 name=\xFF",
         "it holds \"name=\xEF\xBF\xBD\", which is no rule of its version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<RuleSet> read = parsePresetText(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, c.reason);
    }
}

// The sentences keep a fixed order: budgets, cap, team size, totals, mirror teams. Equal budgets
// share one sentence, and different ones get a sentence for each player.
TEST(RulesInWords, SaySentenceBySentenceWhatTheRulesGive) {
    HouseRules none;
    HouseRules community;
    community.handicap = Handicap{Player::Two, -10};
    community.cap = ShipCap{30, 1};
    community.maxShips = 10;
    HouseRules withMargin;
    withMargin.margin = 5;
    withMargin.cap = ShipCap{30, 0};
    HouseRules singles;
    // 200 - 199 leaves a budget of 1, which calls for the singular "1 point". This set also joins
    // a handicap with a margin, which a saved preset may not do; the wording function describes it
    // all the same.
    singles.handicap = Handicap{Player::One, -199};
    singles.cap = ShipCap{1, 2};
    singles.maxShips = 1;
    singles.margin = 1;
    HouseRules equal;
    equal.margin = 0;
    equal.mirror = true;
    HouseRules mirrorHandicap;
    mirrorHandicap.mirror = true;
    mirrorHandicap.handicap = Handicap{Player::Two, -500}; // below 0: the budget is 0
    HouseRules noHandicap;
    // A handicap that is set but 0 leaves both budgets equal, so the words must depend on the
    // budgets and not on whether a handicap is present.
    noHandicap.handicap = Handicap{Player::One, 0};
    struct Case {
        const char* what;
        double maxPoints;
        HouseRules rules;
        const char* words;
    };
    // Budgets are written out in full where that stays readable: 1e16 gets all its digits here,
    // though the preset text keeps it as 1e+16. Only very small fractions such as 1e-300 fall back
    // to an exponent.
    const Case cases[] = {
        {"no rules", 200, none, "Each player: 200 points."},
        {"the issue's example", 200, community,
         "Player 1: 200 points. Player 2: 190 points. At most one ship of 30 points or more. At most 10 "
         "ships."},
        {"a margin, no costly ship", 200, withMargin,
         "Each player: 200 points. No ship of 30 points or more. Totals within 5 points."},
        {"singulars", 200, singles,
         "Player 1: 1 point. Player 2: 200 points. At most 2 ships of 1 point or more. At most one ship. "
         "Totals within 1 point."},
        {"equal totals, mirror teams and a fraction", 100.5, equal,
         "Each player: 100.5 points. Equal totals. Mirror teams: both players get the same team."},
        {"mirror teams with a handicap", 200, mirrorHandicap,
         "Player 1: 200 points. Player 2: 0 points. Mirror teams: both players get the same team, within the "
         "lower budget."},
        {"a handicap of nothing", 200, noHandicap, "Each player: 200 points."},
        {"the highest budget", 1e16, none, "Each player: 10000000000000000 points."},
        {"a small fraction in full", 0.000125, none, "Each player: 0.000125 points."},
        {"a budget too small for its zeros", 1e-300, none, "Each player: 1e-300 points."},
        {"a tiny fraction with its digits", 1.25e-30, none, "Each player: 1.25e-30 points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rulesInWords(c.maxPoints, c.rules), c.words);
    }
}

TEST(RulesInWords, ARuleSetAddsTheDuplicatesAndTheArenaBan) {
    struct Case {
        RuleSet values;
        const char* words;
    };
    // The limit on duplicates is rounded down to whole ships: 0.5 allows none and 24.9 allows 24.
    // From 25, the largest team size a preset accepts, the limit can no longer bind and is
    // described as none.
    const Case cases[] = {
        {builtInPresets()[0].values,
         "Each player: 200 points. No duplicate ships. The Thraddash Torch is banned for both players."},
        {builtInPresets()[1].values,
         "Each player: 200 points. At most 2 of each ship. The Thraddash Torch is banned for both players."},
        {builtInPresets()[3].values,
         "Each player: 200 points. At most one ship of 30 points or more. No duplicate ships. The Thraddash "
         "Torch is banned for both players."},
        {RuleSet{150, 0.5, false, {}}, "Each player: 150 points. No ship may be drawn."},
        {RuleSet{150, 24.9, false, {}}, "Each player: 150 points. At most 24 of each ship."},
        {RuleSet{150, 25, false, {}}, "Each player: 150 points. Duplicate ships without limit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(ruleSetInWords(c.values), c.words);
    }
}

// A handicap is a whole number, so two budgets can be split only when their difference is whole:
// 100.5 and 90.5 differ by 10 and work, while 200 and 190.5 differ by 9.5 and give no split.
// Neither does a budget that is not a number.
TEST(SplitBudgets, TheHigherBudgetIsMaxPointsAndTheOtherPlayerHoldsTheHandicap) {
    struct Case {
        double budget1, budget2;
        std::optional<BudgetSplit> split;
    };
    const Case cases[] = {
        {200, 200, BudgetSplit{200, std::nullopt}},
        {200, 190, BudgetSplit{200, Handicap{Player::Two, -10}}},
        {150, 200, BudgetSplit{200, Handicap{Player::One, -50}}},
        {0, 1e16, BudgetSplit{1e16, Handicap{Player::One, -10000000000000000}}},
        {100.5, 90.5, BudgetSplit{100.5, Handicap{Player::Two, -10}}},
        {200, 190.5, std::nullopt},
        {std::nan(""), 200, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.budget1) + " and " + std::to_string(c.budget2));
        const std::optional<BudgetSplit> split = splitBudgets(c.budget1, c.budget2);
        // Both sides must agree on whether there is a split before either is dereferenced below; a
        // case without one ends at the next check.
        ASSERT_EQ(split.has_value(), c.split.has_value());
        if (!split)
            continue;
        EXPECT_EQ(split->maxPoints, c.split->maxPoints);
        EXPECT_EQ(split->handicap, c.split->handicap);
        // The split gives both budgets back.
        HouseRules rules;
        rules.handicap = split->handicap;
        // Adding the handicap back must restore the inputs in the players' order: 150 and 200
        // split into 200 and -50 for player 1, which gives 150 and 200 again. The comparison can
        // be exact because these budgets are represented exactly as doubles.
        const std::array<double, 2> budgets = playerBudgets(split->maxPoints, rules);
        EXPECT_EQ(budgets[0], c.budget1);
        EXPECT_EQ(budgets[1], c.budget2);
    }
}

} // namespace
} // namespace velkoran
