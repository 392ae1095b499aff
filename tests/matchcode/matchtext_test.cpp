// A match in words: the code field's states, the summary, the settings a
// code changes and the chat text.

#include "matchcode/matchtext.h"

#include "matchfixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::testing;

// ArenaCode stands for exactly these teams and settings, so a change here needs a new code there.
// Both teams stay under 200 points (174 and 167), hold no ship twice and leave out the banned ship
// 19. Slot order matters too, because the chat text lists a team's ships in this order.
Match arenaMatch() {
    Match match;
    match.teams = {teamOf({21, 4, 3, 24, 10, 17, 16, 7}), teamOf({8, 12, 2, 11, 23, 20, 13, 9, 14, 1})};
    match.settings.maxPoints = 200;
    match.settings.maxDupes = 1;
    // One ban table for each player. A ship found in both is what the texts join into "for both
    // players".
    match.settings.bans = {bansOf({ThraddashTorch}), bansOf({ThraddashTorch})};
    return match;
}

// The golden arena code of the match above (matchcode_test.cpp).
constexpr const char* ArenaCode = "VK1S-009B-148E-WE74-A5YK-QYNF-54EJ-V4AR-4";

// The label is found in any letter case and also at the end of a longer text. What follows it
// counts up to the end of its line, without the blanks around it. Text without the label keeps its
// words, so "Match VK1S" comes back whole.
TEST(MatchText, TheLabelAndTheBlanksAroundACodeAreIgnored) {
    const struct {
        const char* what;
        const char* text;
        const char* code;
    } cases[] = {
        {"bare", "VK1S-009B", "VK1S-009B"},
        {"blanks", "  \tVK1S-009B \r\n", "VK1S-009B"},
        {"label", "Match code: VK1S-009B", "VK1S-009B"},
        {"label in another case", "match CODE:VK1S", "VK1S"},
        {"the label alone", "Match code:  ", ""},
        {"a whole chat text", "Player 1 (10 points): A (10)\nRules: No bans.\nMatch code: VK1S-009B\n",
         "VK1S-009B"},
        {"a line after the code", "Match code: VK1S\r\nsee you", "VK1S"},
        {"no label", "Match VK1S", "Match VK1S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withoutCodeLabel(c.text), c.code);
    }
    EXPECT_EQ(matchCodeLine("VK1S"), "Match code: VK1S");
}

// A beginning that may still grow into a code is Incomplete, with one of two reasons: "VK1S-00"
// counts as short, the first 20 of ArenaCode's 41 characters as unfinished. Text that more typing
// cannot mend is Wrong at once, as "VK1U" is at position 4, counted from 1.
TEST(MatchText, TheFieldTellsAnIncompleteCodeFromAWrongOne) {
    const ShipTable ships = defaultShips();
    const std::string code = ArenaCode;
    const struct {
        const char* what;
        std::string text;
        CodeEntry::Kind kind;
        std::string reason;
    } cases[] = {
        {"empty", "", CodeEntry::Kind::Empty, ""},
        {"spaces", "   ", CodeEntry::Kind::Empty, ""},
        {"the first letter", "v", CodeEntry::Kind::Incomplete, std::string(IncompleteCodeText)},
        {"a short beginning", "VK1S-00", CodeEntry::Kind::Incomplete, std::string(IncompleteCodeText)},
        {"long enough but not whole", code.substr(0, 20), CodeEntry::Kind::Incomplete,
         std::string(UnfinishedCodeText)},
        {"whole", code, CodeEntry::Kind::Whole, ""},
        {"whole, with its label", "Match code: " + code, CodeEntry::Kind::Whole, ""},
        {"a wrong character", "VK1U", CodeEntry::Kind::Wrong,
         "The code has \"U\" at position 4, which no code holds."},
        {"another prefix", "XK1S-0000-0000", CodeEntry::Kind::Wrong, "A match code begins with \"VK\"."},
        {"far too long", code + std::string(120, '0'), CodeEntry::Kind::Wrong, "The code is too long."},
        {"another catalogue", code, CodeEntry::Kind::Wrong,
         "The code was drawn from a catalogue of 25 ships; this one has 5."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row is picked by its name. If it were renamed in the table alone, its code would be
        // read against the default ships, come out Whole and fail the row.
        const bool other = std::string(c.what) == "another catalogue";
        const CodeEntry entry = other ? readCodeEntry(c.text, sc3Ships(), Sc3ShipCount)
                                      : readCodeEntry(c.text, ships, DefaultShipCount);
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.reason, c.reason);
        // A match comes with Whole and with no other kind.
        EXPECT_EQ(entry.match.has_value(), c.kind == CodeEntry::Kind::Whole);
        // Rows of the other kinds hold no match, and reading an empty optional is undefined.
        if (entry.match) {
            EXPECT_EQ(*entry.match, arenaMatch());
        }
    }
}

TEST(MatchText, TheSummaryGivesTheRulesTheBansAndBothTotals) {
    const ShipTable ships = defaultShips();
    Match match = arenaMatch();
    EXPECT_EQ(matchSummary(match, ships, DefaultShipCount),
              "Each player: 200 points. Max duplicate ships: 1. Banned for both players: Thraddash Torch.\n"
              "Team 1: 174 points. Team 2: 167 points.");

    // A reference into match, so the steps build on each other: the goals set next still hold at
    // the last check, after the rules and bans are emptied.
    MatchSettings& s = match.settings;
    s.goals = {true, true};
    // Player 2 gets 200 - 10 = 190 points, so the shared "Each player" sentence has to split in
    // two.
    s.rules.handicap = Handicap{Player::Two, -10};
    // The second number is how many such ships are allowed: 0 reads as "No ship of 30 points or
    // more".
    s.rules.cap = ShipCap{30, 0};
    // Ship 19 is in both tables, 4 just in the first and 8 just in the second, which gives three
    // ban sentences with the shared one first.
    s.bans = {bansOf({ThraddashTorch, 4}), bansOf({ThraddashTorch, 8})};
    EXPECT_EQ(
        matchRulesInWords(s, ships, DefaultShipCount),
        "Player 1: 200 points. Player 2: 190 points. No ship of 30 points or more. Max duplicate ships: "
        "1. Spend the whole budget. Equal totals. Banned for both players: Thraddash Torch. Banned for "
        "player 1: Chmmr Avatar. Banned for player 2: Kohr-Ah Marauder.");
    // A margin of 0 says "Equal totals." once.
    s.rules = {};
    // goals.equal is still true, so the goal and the margin now ask for the same thing.
    s.rules.margin = 0;
    s.bans = {};
    EXPECT_EQ(
        matchRulesInWords(s, ships, DefaultShipCount),
        "Each player: 200 points. Equal totals. Max duplicate ships: 1. Spend the whole budget. No bans.");
}

// The arrow runs from the first argument's value to the second's, and settings that agree give no
// line.
TEST(MatchText, TheChangesNameEverySettingThatDiffers) {
    const ShipTable ships = defaultShips();
    MatchSettings mine;
    mine.maxPoints = 300;
    mine.maxDupes = 2;
    mine.goals = {true, false};
    mine.rules.maxShips = 10;
    // Ship 4 is banned here for player 1 alone and not in the code, so it becomes allowed, while
    // ship 19 becomes banned for both.
    mine.bans = {bansOf({4}), bansOf({})};
    const MatchSettings code = arenaMatch().settings;
    EXPECT_EQ(settingChanges(mine, code, ships, DefaultShipCount),
              (std::vector<std::string>{
                  "Max points: 300 \u2192 200",
                  "Max duplicate ships: 2 \u2192 1",
                  "Spend the whole budget: on \u2192 off",
                  "Team size: at most 10 ships \u2192 no limit",
                  "Bans: Chmmr Avatar allowed for player 1",
                  "Bans: Thraddash Torch banned for both players",
              }));
    EXPECT_TRUE(settingChanges(code, code, ships, DefaultShipCount).empty());

    // Starting from a copy of code keeps the expected list down to what is set below.
    MatchSettings rules = code;
    rules.goals.equal = true;
    rules.rules.handicap = Handicap{Player::Two, -10};
    rules.rules.cap = ShipCap{30, 1};
    rules.rules.margin = 5;
    rules.rules.mirror = true;
    // This replaces player 2's whole table. Ship 19 is repeated because leaving it out would add a
    // line that allows it again.
    rules.bans[1] = bansOf({ThraddashTorch, 1, 2});
    EXPECT_EQ(settingChanges(code, rules, ships, DefaultShipCount),
              (std::vector<std::string>{
                  "Equal totals: off \u2192 on",
                  "Handicap: none \u2192 player 2, -10 points",
                  "Cap on costly ships: none \u2192 at most one ship of 30 points or more",
                  "Totals within: no margin \u2192 5 points",
                  "Mirror teams: off \u2192 on",
                  "Bans: Androsynth Guardian, Arilou Skiff banned for player 2",
              }));
}

TEST(MatchText, TheChatTextHoldsTheTeamsTheRulesAndTheCode) {
    const ShipTable ships = defaultShips();
    Match match = arenaMatch();
    // An empty team must still get its line, with 0 points and "no ships". The match no longer
    // equals the one behind ArenaCode, so its code is worked out afresh below.
    match.teams[1] = {};
    const std::string text = matchChatText(match, ships, DefaultShipCount);
    const std::string code = encodeMatchCode(match, ships, DefaultShipCount);
    EXPECT_EQ(text,
              "Player 1 (174 points): Ur-Quan Dreadnought (30), Chmmr Avatar (30), Chenjesu Broodhome (28), "
              "Yehat Terminator (23), Mmrnmhrm X-Form (19), Supox Blade (16), Spathi Eluder (18), "
              "Ilwrath Avenger (10)\n"
              "Player 2 (0 points): no ships\n"
              "Rules: Each player: 200 points. Max duplicate ships: 1. Banned for both players: "
              "Thraddash Torch.\n"
              "Match code: " +
                  code + "\n");
    // The whole text pasted into a code field reads as the code.
    const CodeEntry entry = readCodeEntry(text, ships, DefaultShipCount);
    // Stops the test before the next line reads a match that any other kind would not hold.
    ASSERT_EQ(entry.kind, CodeEntry::Kind::Whole);
    EXPECT_EQ(*entry.match, match);
}

} // namespace
} // namespace velkoran
