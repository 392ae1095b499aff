// The option syntax and the text helpers of velkoran-cli, called directly.

#include "cli/codeinput.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/optiontable.h"
#include "cli/textout.h"
#include "common/rules.h"
#include "common/version.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace velkoran::cli {
namespace {

// The usage error of a cap that --cap cannot read.
std::string CapUsage(const std::string& value) {
    // Several refusal cases further down share this text, so a change to the tool's wording has to
    // be followed here once.
    return "\"" + value +
           "\" is not a cap COST:COUNT for --cap: a whole cost, a colon and a count of 0 or more, "
           "such as 30:1";
}

// The digits before or after the point may be missing, but not both: ".5" and "5." are numbers,
// "." is not. The whole text must be used up, so a blank at either end, a second point or a
// decimal comma gives no value. An exponent needs digits, and a number too large for a double,
// such as 1e999, is refused instead of becoming infinity.
TEST(CliDecimal, ReadsPlainDecimalsWithPointWhateverTheLocale) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"200", 200},
        {"100.5", 100.5},
        {"-5", -5},
        {"+7", 7},
        {"0.5", 0.5},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"007", 7},
        {"-0", 0},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {".", std::nullopt},
        {"+", std::nullopt},
        {"1e", std::nullopt},
        {"e3", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e999", std::nullopt},
        {"--1", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Comparing doubles exactly is sound here because each expected value, such as 100.5 or
        // 0.25, has an exact binary form. "-0" matches 0 because negative zero compares equal to
        // zero.
        EXPECT_EQ(parseDecimal(c.text), c.value);
    }
}

// A seed is digits alone, without even a plus sign. The largest one is 2^64 - 1 =
// 18446744073709551615; one more must be refused, as wrapping round would silently turn it into
// seed 0.
TEST(CliSeed, ReadsUnsigned64BitDecimal) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(parseSeed(c.text), c.value);
    }
}

// Each bound is a whole number, signed if wished, and may be left out; the two dots may not. A
// bound outside the 32-bit range makes the whole text unreadable instead of being clamped:
// -2147483648 is taken, -2147483649 is not.
TEST(CliCostRange, TakesSigned32BitBoundsWithEitherSideLeftOut) {
    struct Case {
        const char* text;
        std::optional<CostRange> range;
    };
    // Two results are easy to mix up: ".." is a valid range without bounds, CostRange{}, while the
    // empty text is no range at all. A reversed range such as "60..50" is still read here;
    // parseArguments is what refuses it, with a message of its own.
    const Case cases[] = {
        {"5..30", CostRange{5, 30}},
        {"5..5", CostRange{5, 5}},
        {"..15", CostRange{std::nullopt, 15}},
        {"10..", CostRange{10, std::nullopt}},
        {"..", CostRange{}},
        {"-3..+4", CostRange{-3, 4}},
        {"60..50", CostRange{60, 50}},
        {"-2147483648..2147483647",
         CostRange{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}},
        {"-2147483649..0", std::nullopt},
        {"0..2147483648", std::nullopt},
        {"99999999999999999999..1", std::nullopt},
        {"5", std::nullopt},
        {"5-10", std::nullopt},
        {"5...10", std::nullopt},
        {"a..b", std::nullopt},
        {"5 ..10", std::nullopt},
        {"1.5..10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(parseCostRange(c.text), c.range);
    }
}

TEST(CliText, EscapesJsonStrings) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "Arilou Skiff", "\"Arilou Skiff\""},
        {"quotes kept from the catalogue", "\"Scout\"", "\"\\\"Scout\\\"\""},
        {"backslash", "pics\\a.bmp", "\"pics\\\\a.bmp\""},
        {"short escapes", "\t\n\r\b\f", "\"\\t\\n\\r\\b\\f\""},
        {"other control characters", std::string("\x01\x1f\x7f\0", 4), "\"\\u0001\\u001f\\u007f\\u0000\""},
        {"non-ASCII stays UTF-8", "Pl\xC3\xBCnderer", "\"Pl\xC3\xBCnderer\""},
        {"bad byte becomes U+FFFD", "\xFF", "\"\xEF\xBF\xBD\""},
        {"empty", "", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonString(c.bytes), c.json);
    }
}

// Members appear in the order they were set, so the expected text can be compared as a whole. The
// seed is the largest 64-bit value and must keep its digits; passed through a double it would be
// rounded to 18446744073709551616. A whole double loses its fraction (200.0 becomes 200), and NaN
// becomes null because JSON has no such number.
TEST(CliText, TheJsonWriterKeepsTheOrderOfMembersAndWritesOneLine) {
    Json object = Json::object();
    object.set("seed", std::uint64_t{18446744073709551615u})
        .set("negative", std::int64_t{-5})
        .set("budget", 100.5)
        .set("whole", 200.0)
        .set("notANumber", std::nan(""))
        .set("on", true)
        .set("nothing", Json())
        .set("name", Json::text("Sp\xC3\xA4her \"x\"\n"))
        .set("list", Json::array().add(1).add(Json()).add(Json::array()))
        .set("empty", Json::object());
    EXPECT_EQ(object.dump(), "{\"seed\":18446744073709551615,\"negative\":-5,\"budget\":100.5,\"whole\":200,"
                             "\"notANumber\":null,\"on\":true,\"nothing\":null,\"name\":\"Sp\xC3\xA4her "
                             "\\\"x\\\"\\n\",\"list\":[1,null,[]],\"empty\":{}}");
}

// Unlike jsonString, a path must not lose a byte that is not UTF-8, since U+FFFD would no longer
// show which file is meant. Such a byte is spelled as a backslash, an x and two hex digits, and
// JSON then doubles the backslash: the byte E4 comes out as \\xe4.
TEST(CliText, APathKeepsItsBytesInJson) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string json;
    };
    // In the overlong slash, C0 and AF are escaped one by one, because together they form no valid
    // character. A lead byte at the very end, such as C3, is treated the same way.
    const Case cases[] = {
        {"plain", "/home/ann/teams/Alpha.mle", "\"/home/ann/teams/Alpha.mle\""},
        {"UTF-8 stays as it is", "/t/\xC3\xA4.mle", "\"/t/\xC3\xA4.mle\""},
        // The string holds the four characters \xe4: escaped in the literal.
        {"a Latin-1 byte", "/t/Sp\xE4her.mle", "\"/t/Sp\\\\xe4her.mle\""},
        {"a character cut short", "/t/\xC3", "\"/t/\\\\xc3\""},
        {"an overlong slash", "a\xC0\xAF", "\"a\\\\xc0\\\\xaf\""},
        {"a backslash and a control character", "C:\\t\x01", "\"C:\\\\t\\u0001\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Json::path(c.bytes).dump(), c.json);
    }
}

// Text from a catalogue or an argument must not steer the terminal, so control characters are
// shown in an escaped form. Quotes and backslashes stay, unlike in jsonString, because the result
// is for reading and not for parsing.
TEST(CliText, TerminalTextEscapesEveryControlCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "Arilou Skiff", "Arilou Skiff"},
        {"an escape sequence that would clear the screen", "\x1b[2JX", "\\u001b[2JX"},
        {"the short escapes", "\t\n\r\b\f", "\\t\\n\\r\\b\\f"},
        {"a 0 byte and DEL", std::string("a\0b\x7f", 4), "a\\u0000b\\u007f"},
        {"C1 controls, the CSI among them",
         "\xC2\x80\xC2\x9B"
         "31m\xC2\x9F",
         "\\u0080\\u009b31m\\u009f"},
        {"the first character past C1 stays", "\xC2\xA0\xC3\xA4", "\xC2\xA0\xC3\xA4"},
        {"a bad byte becomes U+FFFD", "\x9b", "\xEF\xBF\xBD"},
        {"quotes and backslashes stay", "\"a\\b\"", "\"a\\b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(terminalText(c.bytes), c.shown);
    }
    // terminalLines keeps line feeds, so that text of several lines stays readable, but escapes
    // the remaining control characters, the carriage return before a line feed among them.
    EXPECT_EQ(terminalLines("Line 1\x1b[K\nLine 2\r\n"), "Line 1\\u001b[K\nLine 2\\r\n");
}

// Runs of blanks, line breaks included, shrink to one space, and those at either end vanish. A
// pasted message of several lines therefore gives the same text as its words typed one after
// another. Bytes that are not blanks are kept, even a NUL.
TEST(CliText, ACodeFromStandardInputIsItsWords) {
    struct Case {
        const char* name;
        std::string input;
        std::string code;
    };
    // The limit counts the text kept, not the bytes read: twice MaxCodeInput blanks before "VK"
    // still give "VK". Keeping one byte more than the limit lets the caller tell input that is too
    // long from input that just fits, without holding all of it.
    const Case cases[] = {
        {"one line", "VK1S-009B-73DQ-7QK\n", "VK1S-009B-73DQ-7QK"},
        {"the label on a line of its own", "Match code:\r\n  VK1S-009B\t73DQ-7QK\r\n\r\n",
         "Match code: VK1S-009B 73DQ-7QK"},
        {"nothing", "", ""},
        {"blanks only", " \n\t\v\f\r", ""},
        {"other bytes as they are", std::string("a\0\xFF", 3), std::string("a\0\xFF", 3)},
        {"text past the limit is cut one byte past it", std::string(MaxCodeInput * 3, 'V'),
         std::string(MaxCodeInput + 1, 'V')},
        {"blanks past the limit do not count", std::string(MaxCodeInput * 2, ' ') + "VK", "VK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        EXPECT_EQ(readCodeText(in), c.code);
    }
}

TEST(CliText, NoTwoEntriesOfTheTableAreTypedAlike) {
    // A second entry under a spelling that a command already takes would
    // never be reached.
    for (const Command command :
         {Command::Check, Command::Draw, Command::Reroll, Command::Match, Command::Help}) {
        // A new set for each command, because two commands may well share a spelling; a clash
        // matters only within one command.
        std::set<std::string> seen;
        for (const OptionEntry& entry : optionTable()) {
            // An entry carries a bit for each command that takes it, so entries of other commands
            // are skipped.
            if ((entry.commands & commandBit(command)) == 0)
                continue;
            for (const std::string& spelling : spellings(entry))
                EXPECT_TRUE(seen.insert(spelling).second) << spelling;
        }
    }
}

// The limit counts characters, not bytes. The umlaut takes two bytes, so 60 of them are 120 bytes
// and the cut must leave 110, never half a character. A byte that is not UTF-8 counts as one
// character: 54 letters and the byte FF make 55, and the "zz" behind them goes. The byte itself is
// not repaired here; parseArguments refuses names with such bytes.
TEST(CliText, CutsTeamNamesTo55Characters) {
    struct Case {
        const char* name;
        std::string given;
        std::string kept;
    };
    const std::string a55(55, 'a');
    std::string umlauts60, umlauts55;
    for (int i = 0; i < 60; ++i)
        umlauts60 += "\xC3\xA4";
    for (int i = 0; i < 55; ++i)
        umlauts55 += "\xC3\xA4";
    const Case cases[] = {
        {"short name unchanged", "Random Team 1", "Random Team 1"},
        {"exactly 55 kept", a55, a55},
        {"56 cut to 55", a55 + "b", a55},
        {"characters, not bytes", umlauts60, umlauts55},
        {"a bad byte is one character and stays as it is", std::string(54, 'a') + "\xFF" + "zz",
         std::string(54, 'a') + "\xFF"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cutTeamName(c.given), c.kept);
    }
}

// The brackets keep empty arguments and blanks visible in a failure: {"draw", ""} is shown as
// "[draw][]".
std::string shownArguments(const std::vector<std::string>& arguments) {
    std::string shown;
    for (const std::string& argument : arguments)
        shown += "[" + argument + "]";
    return shown;
}

// The reference points into `parsed`, which has to outlive it, so keep the parse result in a
// variable. EXPECT_TRUE records a failure but goes on to value(); the tests therefore check ok()
// with ASSERT_TRUE before they call this.
const DrawOptions& drawOf(const Result<Invocation, UsageError>& parsed) {
    EXPECT_TRUE(parsed.ok());
    return parsed.value().draw;
}

// An option that needs a value takes the next argument whatever it looks like. That is how "-5"
// can be a budget and "--json" a team name, and why the json flag stays off here.
TEST(CliArguments, ValueOptionsTakeTheNextArgumentOrTheTextAfterEquals) {
    const auto spaced = parseArguments({"draw", "--budget", "-5", "--name1", "--json", "--p1-games", ""});
    ASSERT_TRUE(spaced.ok());
    EXPECT_EQ(drawOf(spaced).budget, -5);
    EXPECT_EQ(drawOf(spaced).name1, "--json"); // a value, not the flag
    EXPECT_FALSE(drawOf(spaced).json);
    // An empty list is a value too: it leaves none of player 1's games ticked, while player 2, who
    // got no list, keeps the defaults.
    EXPECT_FALSE(drawOf(spaced).players[0].filter.sc1);
    EXPECT_TRUE(drawOf(spaced).players[1].filter.sc1);

    // With an equals sign the value belongs to the same argument, and "--name2=" gives an empty
    // name instead of taking the argument that follows or falling back to the default.
    const auto attached = parseArguments({"draw", "--budget=-5", "--max-dupes=2.5", "--seed=7", "--name2="});
    ASSERT_TRUE(attached.ok());
    EXPECT_EQ(drawOf(attached).budget, -5);
    EXPECT_EQ(drawOf(attached).maxDupes, 2.5);
    EXPECT_EQ(drawOf(attached).seed, 7u);
    EXPECT_EQ(drawOf(attached).name2, "");
}

// Pins what a bare "draw" means. Seed, folder and catalogue are optional too, so an unset one
// stays distinct from a value that the user typed.
TEST(CliArguments, DefaultsAreTheWindowsDefaults) {
    const auto parsed = parseArguments({"draw"});
    ASSERT_TRUE(parsed.ok());
    const DrawOptions& draw = drawOf(parsed);
    // The budget and the duplicate limit stay unset, so that the rules can
    // tell an explicit value from the default (the window's 200 and 1).
    EXPECT_FALSE(draw.budget);
    EXPECT_FALSE(draw.maxDupes);
    EXPECT_EQ(draw.rules, Rules::None);
    EXPECT_FALSE(draw.exact);
    EXPECT_FALSE(draw.equal);
    EXPECT_EQ(draw.name1, "Random Team 1");
    EXPECT_EQ(draw.name2, "Random Team 2");
    EXPECT_FALSE(draw.seed);
    EXPECT_FALSE(draw.folder);
    EXPECT_FALSE(draw.catalogue);
    EXPECT_FALSE(draw.save);
    EXPECT_FALSE(draw.json);
    for (const PlayerOptions& player : draw.players) {
        const PoolFilter& filter = player.filter;
        EXPECT_TRUE(filter.sc1 && filter.sc2 && filter.sc3 && filter.p6014);
        EXPECT_TRUE(filter.alliance && filter.hierarchy && filter.neutral && filter.newAlliance);
        // CostRange{} has neither bound set, the same value that the text ".." gives.
        EXPECT_EQ(player.cost, CostRange{});
        EXPECT_TRUE(player.bans.empty());
    }
}

// Giving a list clears the boxes it does not name, but touches just that one list of that one
// player: player 1 keeps the four factions and player 2 the four games. A name given twice, as in
// "sc2,sc2", does no harm.
TEST(CliArguments, ListsTickExactlyTheNamedBoxesOfTheirPlayer) {
    const auto parsed = parseArguments(
        {"draw", "--p1-games", "sc2,sc2,p6014", "--p2-factions", "newalliance", "--p2-cost", "..15"});
    ASSERT_TRUE(parsed.ok());
    const PoolFilter& p1 = drawOf(parsed).players[0].filter;
    const PoolFilter& p2 = drawOf(parsed).players[1].filter;
    EXPECT_FALSE(p1.sc1);
    EXPECT_TRUE(p1.sc2);
    EXPECT_FALSE(p1.sc3);
    EXPECT_TRUE(p1.p6014);
    EXPECT_TRUE(p1.alliance && p1.hierarchy && p1.neutral && p1.newAlliance);
    EXPECT_FALSE(p2.alliance || p2.hierarchy || p2.neutral);
    EXPECT_TRUE(p2.newAlliance);
    EXPECT_TRUE(p2.sc1 && p2.sc2 && p2.sc3 && p2.p6014);
    EXPECT_EQ(drawOf(parsed).players[1].cost, (CostRange{std::nullopt, 15}));
    EXPECT_EQ(drawOf(parsed).players[0].cost, CostRange{});
}

// Each entry becomes a reference of three parts: the option as typed, the trimmed text, and a
// number if the text is digits only. No catalogue is read at this stage, so a name that no ship
// has is still accepted. "--ban" adds to both players' lists, the other two to one.
TEST(CliArguments, BanListsNameShipsByNumberOrNameAndAddUp) {
    // A number past 64 bits becomes this largest value. It thus stays a number that matches no
    // real ship, instead of wrapping to a small one or being taken for a name.
    constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<ShipReference> p1, p2;
    };
    // "007" is the number 7 but keeps its text, while "1x" is a name because of its letter. In the
    // last case player 1 collects 5, 6 and 7 in the order of the options, and player 2 gets just
    // the 6 from the shared "--ban".
    const Case cases[] = {
        {"numbers for both players",
         {"--ban", "19,3"},
         {{"--ban", "19", 19}, {"--ban", "3", 3}},
         {{"--ban", "19", 19}, {"--ban", "3", 3}}},
        {"names with spaces, trimmed around the commas",
         {"--p1-ban", " Arilou Skiff , pkunk fury"},
         {{"--p1-ban", "Arilou Skiff", std::nullopt}, {"--p1-ban", "pkunk fury", std::nullopt}},
         {}},
        {"digits only are a number, whatever the catalogue",
         {"--p2-ban=007,1x"},
         {},
         {{"--p2-ban", "007", 7}, {"--p2-ban", "1x", std::nullopt}}},
        {"a number too large for 64 bits is kept as the largest",
         {"--p1-ban", "99999999999999999999"},
         {{"--p1-ban", "99999999999999999999", Most}},
         {}},
        {"non-ASCII names as given",
         {"--p1-ban", "Kohr-Ah-Pl\xC3\xBCnderer"},
         {{"--p1-ban", "Kohr-Ah-Pl\xC3\xBCnderer", std::nullopt}},
         {}},
        {"an empty list bans nothing", {"--ban", ""}, {}, {}},
        {"several options add up, in order",
         {"--p1-ban", "5", "--ban", "6", "--p1-ban", "7"},
         {{"--p1-ban", "5", 5}, {"--ban", "6", 6}, {"--p1-ban", "7", 7}},
         {{"--ban", "6", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"draw"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto parsed = parseArguments(arguments);
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(drawOf(parsed).players[0].bans, c.p1);
        EXPECT_EQ(drawOf(parsed).players[1].bans, c.p2);
    }
}

// The fields hold what was typed: the arena rules do not overwrite the budget of 150, and the
// duplicate limit stays unset because no option gave it.
TEST(CliArguments, RulesGoalsAndSavingOptions) {
    const auto parsed = parseArguments({"draw", "--budget", "150", "--rules", "arena", "--exact", "--equal",
                                        "--save", "--folder", "/tmp/teams", "--name1", "\xC3\x84on"});
    ASSERT_TRUE(parsed.ok());
    const DrawOptions& draw = drawOf(parsed);
    EXPECT_EQ(draw.rules, Rules::Arena);
    EXPECT_EQ(draw.budget, 150); // kept whatever the order, for the rules to yield to
    EXPECT_FALSE(draw.maxDupes);
    EXPECT_TRUE(draw.exact);
    EXPECT_TRUE(draw.equal);
    EXPECT_EQ(draw.folder, "/tmp/teams");
    EXPECT_EQ(draw.name1, "\xC3\x84on");

    // Of two "--rules" the later one counts, and the spaced and the attached form may be mixed.
    const auto none = parseArguments({"draw", "--rules", "arena", "--rules=none"});
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(drawOf(none).rules, Rules::None);
}

// The blank after the comma in "3, 12" is dropped, and the 0 keeps its place as an empty slot, so
// that the numbers still line up with the slots. Reroll shares the pool options with draw: "--ban"
// reaches player 1 although the reroll is for player 2.
TEST(CliArguments, RerollTakesATeamASlotAndThePoolOptionsOfDraw) {
    const auto parsed = parseArguments(
        {"reroll",     "--team", "3, 12,0,5", "--slot",          "2",           "--player", "2",
         "--p2-games", "sc1",    "--ban",     "Thraddash Torch", "--max-dupes", "2",        "--rules",
         "arena",      "--seed", "9",         "--json",          "--catalogue", "c.csv"});
    ASSERT_TRUE(parsed.ok());
    const Invocation& invocation = parsed.value();
    EXPECT_EQ(invocation.command, Command::Reroll);
    const RerollOptions& reroll = invocation.reroll;
    EXPECT_EQ(reroll.team, (std::vector<std::uint64_t>{3, 12, 0, 5}));
    EXPECT_EQ(reroll.slot, 2);
    EXPECT_EQ(reroll.player, Player::Two);
    EXPECT_FALSE(reroll.players[1].filter.sc2);
    EXPECT_EQ(reroll.players[0].bans,
              (std::vector<ShipReference>{{"--ban", "Thraddash Torch", std::nullopt}}));
    EXPECT_EQ(reroll.maxDupes, 2);
    EXPECT_EQ(reroll.rules, Rules::Arena);
    EXPECT_EQ(reroll.seed, 9u);
    EXPECT_TRUE(reroll.json);
    EXPECT_EQ(reroll.catalogue, "c.csv");

    // "--team=" is a team without ships and is accepted, whereas leaving "--team" out is an error,
    // as the refusals below show. 25 is the highest slot, and player 1 is the default.
    const auto defaults = parseArguments({"reroll", "--team=", "--slot=25"});
    ASSERT_TRUE(defaults.ok());
    const RerollOptions& plain = defaults.value().reroll;
    EXPECT_TRUE(plain.team.empty()); // every slot empty
    EXPECT_EQ(plain.slot, 25);
    EXPECT_EQ(plain.player, Player::One);
    EXPECT_FALSE(plain.budget);

    // Ship numbers above the catalogue's count are the command's to refuse.
    const auto large = parseArguments({"reroll", "--team", "99999999999999999999,31", "--slot", "1"});
    // The number beyond 64 bits is held at the largest value, as in the ban lists, so it stays out
    // of range for the command's own check.
    ASSERT_TRUE(large.ok());
    EXPECT_EQ(large.value().reroll.team,
              (std::vector<std::uint64_t>{std::numeric_limits<std::uint64_t>::max(), 31}));
}

// A request for help replaces the command: `command` becomes Help and `helpTopic` keeps the
// command that the help is about. Help on its own has itself as the topic, and so does
// "--version", which needs none. Checks for required parts, such as reroll's team or match's code,
// must come after the look for "--help", or a user could not ask how to give them.
TEST(CliArguments, HelpAndVersionAreCommandsOfTheirOwn) {
    struct Case {
        std::vector<std::string> arguments;
        Command command;
        Command topic;
    };
    const Case cases[] = {
        {{"--help"}, Command::Help, Command::Help},
        {{"-h"}, Command::Help, Command::Help},
        {{"help"}, Command::Help, Command::Help},
        {{"help", "reroll"}, Command::Help, Command::Reroll},
        {{"--help", "check"}, Command::Help, Command::Check},
        {{"draw", "--seed", "1", "-h"}, Command::Help, Command::Draw},
        {{"reroll", "--help"}, Command::Help, Command::Reroll}, // no --team needed for the help
        {{"check", "--help"}, Command::Help, Command::Check},
        {{"help", "match"}, Command::Help, Command::Match},
        {{"match", "--help"}, Command::Help, Command::Match}, // no code needed for the help
        {{"--version"}, Command::Version, Command::Help},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        const auto parsed = parseArguments(c.arguments);
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(parsed.value().command, c.command);
        EXPECT_EQ(parsed.value().helpTopic, c.topic);
    }
}

// Arguments are read from left to right and the first mistake wins, so the rows rely on order:
// "--budget x5 --help" reports the budget, not the help. Checks that need several options
// together, such as "--folder" without "--save" or "--only" without "--save", can be made only
// after the last argument, because the missing partner might still follow.
TEST(CliArguments, RefusesWhatIsNotTheSyntaxAndSaysWhat) {
    struct Case {
        std::vector<std::string> arguments;
        // The text is compared in full and holds no program name and no suggestion. Quoted
        // arguments appear as they are safe to print: control characters escaped, bytes that are
        // not UTF-8 shown as U+FFFD.
        std::string message;
        Command command;             // whose help the error points to
        // Empty when nothing typed comes close, as for "dance". It can name two candidates:
        // "--p3-games" is one letter away from both players' option, so both are offered.
        std::string suggestion = ""; // the words it most likely meant
    };
    // In the budget rows a player without a budget of their own takes the common one, and that
    // defaults to 200. "--p2-budget 190 --equal" therefore compares 200 with 190, and "--margin 5
    // --budget 180 --p1-budget 150" compares 150 with 180. Both are refused, as equal totals or a
    // margin make no sense for unequal budgets. 190.5 fails even without them, since it is 9.5
    // points away from 200 and the difference must be whole.
    const Case cases[] = {
        {{}, "no command given", Command::Help},
        {{"roll"}, "unknown command \"roll\"", Command::Help, "reroll"},
        {{"--bogus"}, "unknown option \"--bogus\"", Command::Help},
        {{"--version", "draw"}, "--version takes no arguments", Command::Help},
        {{"help", "roll"},
         "no help for \"roll\": the commands are check, draw, reroll and match",
         Command::Help,
         "reroll"},
        {{"help", "draw", "check"}, "help takes at most one command", Command::Help},
        {{"check", "a.csv", "b.csv"},
         "check takes one catalogue, but \"b.csv\" is a second one",
         Command::Check},
        {{"check", "--csv"}, "unknown option \"--csv\" for check", Command::Check},
        {{"draw", "--bogus"}, "unknown option \"--bogus\" for draw", Command::Draw},
        {{"draw", "extra"}, "draw takes no argument \"extra\"", Command::Draw},
        {{"draw", "--budget"}, "option --budget needs a value", Command::Draw},
        // An option is read in order, so a bad one before --help is refused.
        {{"draw", "--budget", "x5", "--help"}, "\"x5\" is not a decimal number for --budget", Command::Draw},
        {{"draw", "--json=yes"}, "option --json takes no value", Command::Draw},
        {{"draw", "--exact=1"}, "option --exact takes no value", Command::Draw},
        {{"draw", "--p1-games", "SC1"}, "unknown name \"SC1\" in --p1-games", Command::Draw},
        {{"draw", "--p1-games", "sc1,"}, "unknown name \"\" in --p1-games", Command::Draw},
        {{"draw", "--p2-factions", "alliance,rebels"},
         "unknown name \"rebels\" in --p2-factions",
         Command::Draw},
        {{"draw", "--p3-games", "sc1"},
         "unknown option \"--p3-games\" for draw",
         Command::Draw,
         "--p1-games or --p2-games"},
        {{"draw", "--p1-cost", "5"}, "\"5\" is not a cost range MIN..MAX for --p1-cost", Command::Draw},
        {{"draw", "--seed", "-1"},
         "\"-1\" is not an unsigned 64-bit decimal number for --seed",
         Command::Draw},
        {{"draw", "--max-dupes", "1,5"}, "\"1,5\" is not a decimal number for --max-dupes", Command::Draw},
        // A built-in name in other letters' case is no preset's: it names the
        // one meant.
        {{"draw", "--rules", "Arena"},
         "unknown rules \"Arena\" for --rules: give none, arena, two-of-each, no-30, one-30 or the name of a "
         "preset saved in the window",
         Command::Draw,
         "arena"},
        {{"draw", "--rules", "one_30"},
         "unknown rules \"one_30\" for --rules: give none, arena, two-of-each, no-30, one-30 or the name of "
         "a "
         "preset saved in the window",
         Command::Draw,
         "one-30"},
        {{"reroll", "--team", "1", "--slot", "1", "--rules", "mine"},
         "unknown rules \"mine\" for --rules: give none, arena, two-of-each, no-30, one-30 or the name of a "
         "preset saved in the window",
         Command::Reroll},
        {{"draw", "--p1-budget", "x"}, "\"x\" is not a decimal number for --p1-budget", Command::Draw},
        {{"draw", "--p2-budget"}, "option --p2-budget needs a value", Command::Draw},
        {{"draw", "--cap", "30"}, CapUsage("30"), Command::Draw},
        {{"draw", "--cap", "30:-1"}, CapUsage("30:-1"), Command::Draw},
        {{"draw", "--cap", "thirty:1"}, CapUsage("thirty:1"), Command::Draw},
        {{"draw", "--cap", "30:1.5"}, CapUsage("30:1.5"), Command::Draw},
        {{"draw", "--cap=:1"}, CapUsage(":1"), Command::Draw},
        {{"draw", "--margin", "-5"},
         "\"-5\" is not a margin for --margin: give a whole number of points, 0 or more",
         Command::Draw},
        {{"draw", "--margin", "2.5"},
         "\"2.5\" is not a margin for --margin: give a whole number of points, 0 or more",
         Command::Draw},
        {{"draw", "--margin", "99999999999999999999"},
         "\"99999999999999999999\" is not a margin for --margin: give a whole number of points, 0 or more",
         Command::Draw},
        {{"draw", "--mirror=yes"}, "option --mirror takes no value", Command::Draw},
        {{"draw", "--equal", "--margin", "5"},
         "--equal and --margin cannot go together: --equal keeps the totals equal, the margin 0",
         Command::Draw},
        {{"draw", "--p2-budget", "190", "--equal"},
         "--equal compares two teams of equal standing, but the players' budgets differ: 200 points and 190 "
         "points",
         Command::Draw},
        {{"draw", "--margin", "5", "--budget", "180", "--p1-budget", "150"},
         "--margin compares two teams of equal standing, but the players' budgets differ: 150 points and 180 "
         "points",
         Command::Draw},
        {{"draw", "--p2-budget", "190.5"},
         "the budgets 200 points and 190.5 points differ by a fraction of a point: the players' budgets may "
         "differ by whole points only",
         Command::Draw},
        {{"reroll", "--team", "1", "--slot", "1", "--margin", "5"},
         "--margin compares both teams' totals: give the other player's team with --other-team",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "1", "--other-team", "1,x"},
         "\"x\" in --other-team is not a ship number (0 stands for an empty slot)",
         Command::Reroll},
        {{"draw", "--other-team", "1"}, "unknown option \"--other-team\" for draw", Command::Draw},
        {{"draw", "--rules"}, "option --rules needs a value", Command::Draw},
        {{"draw", "--ban", "1,,2"},
         "empty entry in --ban \"1,,2\": give ship numbers or names separated by commas",
         Command::Draw},
        {{"draw", "--p2-ban", "3, "},
         "empty entry in --p2-ban \"3, \": give ship numbers or names separated by commas",
         Command::Draw},
        {{"draw", "--folder", "/tmp"},
         "--folder needs --save: it names the folder that the teams are saved into",
         Command::Draw},
        {{"draw", "--name1", "Sp\xE4her", "--save"},
         "\"Sp\xEF\xBF\xBDher\" for --name1 is not valid UTF-8 text",
         Command::Draw},
        {{"draw", "--name2=\xC3"}, "\"\xEF\xBF\xBD\" for --name2 is not valid UTF-8 text", Command::Draw},
        // Names that no team file may hold, as the window refuses them.
        {{"draw", "--name1", "Alpha\tBeta"},
         "Team 1's name holds a tab, which no team name may hold.",
         Command::Draw},
        {{"draw", "--save", "--name2=Line\nbreak"},
         "Team 2's name holds a line break, which no team name may hold.",
         Command::Draw},
        {{"draw", "--name1", "\x1B[2J"},
         "Team 1's name holds an escape character, which no team name may hold.",
         Command::Draw},
        {{"draw", "--name2", "x\x7F"},
         "Team 2's name holds the control character U+007F, which no team name may hold.",
         Command::Draw},
        {{"draw", "--name1", "   "},
         "Team 1's name holds nothing but blanks. Please give the team a name.",
         Command::Draw},
        // A bad byte past the 55 characters that are kept is refused too.
        {{"draw", "--name2", std::string(60, 'a') + "\xFF"},
         "\"" + std::string(60, 'a') + "\xEF\xBF\xBD\" for --name2 is not valid UTF-8 text",
         Command::Draw},
        {{"draw", "--team", "1"}, "unknown option \"--team\" for draw", Command::Draw},
        {{"reroll", "--slot", "1"},
         "reroll needs --team, the team's ship numbers slot by slot",
         Command::Reroll},
        {{"reroll", "--team", "1"}, "reroll needs --slot, the slot to draw again", Command::Reroll},
        {{"reroll", "--team", "1,x", "--slot", "1"},
         "\"x\" in --team is not a ship number (0 stands for an empty slot)",
         Command::Reroll},
        {{"reroll", "--team", "1,,2", "--slot", "1"},
         "\"\" in --team is not a ship number (0 stands for an empty slot)",
         Command::Reroll},
        {{"reroll", "--team", "-1", "--slot", "1"},
         "\"-1\" in --team is not a ship number (0 stands for an empty slot)",
         Command::Reroll},
        {{"reroll", "--team", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26",
          "--slot", "1"},
         "--team lists 26 slots, but a team has at most 25",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "0"},
         "\"0\" is not a slot number from 1 to 25 for --slot",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "26"},
         "\"26\" is not a slot number from 1 to 25 for --slot",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "two"},
         "\"two\" is not a slot number from 1 to 25 for --slot",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "1", "--player", "3"},
         "\"3\" is not a player for --player: give 1 or 2",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "1", "--exact"},
         "unknown option \"--exact\" for reroll",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "1", "--save"},
         "unknown option \"--save\" for reroll",
         Command::Reroll},
        {{"reroll", "--team", "1", "--slot", "1", "--p1-ban", ","},
         "empty entry in --p1-ban \",\": give ship numbers or names separated by commas",
         Command::Reroll},
        // Near misses name what was most likely meant.
        {{"drwa"}, "unknown command \"drwa\"", Command::Help, "draw"},
        {{"DRAW"}, "unknown command \"DRAW\"", Command::Help, "draw"},
        {{"che"}, "unknown command \"che\"", Command::Help, "check"},
        {{"mtach"}, "unknown command \"mtach\"", Command::Help, "match"},
        {{"match", "--onyl", "2"}, "unknown option \"--onyl\" for match", Command::Match, "--only"},
        {{"dance"}, "unknown command \"dance\"", Command::Help},
        {{"-v"}, "unknown option \"-v\"", Command::Help, "-V"},
        {{"--verison"}, "unknown option \"--verison\"", Command::Help, "--version"},
        {{"--x=1"}, "unknown option \"--x\"", Command::Help},
        {{"help", "rerol"},
         "no help for \"rerol\": the commands are check, draw, reroll and match",
         Command::Help,
         "reroll"},
        {{"check", "--jsn"}, "unknown option \"--jsn\" for check", Command::Check, "--json"},
        {{"draw", "--jsno"}, "unknown option \"--jsno\" for draw", Command::Draw, "--json"},
        {{"draw", "-json"}, "unknown option \"-json\" for draw", Command::Draw, "--json"},
        {{"draw", "-x"}, "unknown option \"-x\" for draw", Command::Draw},
        {{"draw", "--max-dupe=2"}, "unknown option \"--max-dupe\" for draw", Command::Draw, "--max-dupes"},
        {{"draw", "--p1-c", "1..2"}, "unknown option \"--p1-c\" for draw", Command::Draw, "--p1-cost"},
        {{"draw", "--p-ban", "3"},
         "unknown option \"--p-ban\" for draw",
         Command::Draw,
         "--p1-ban or --p2-ban"},
        {{"draw", "--p1-"}, "unknown option \"--p1-\" for draw", Command::Draw},
        {{"draw", "--slot", "1"}, "unknown option \"--slot\" for draw", Command::Draw}, // reroll's
        {{"reroll", "--slto", "1"}, "unknown option \"--slto\" for reroll", Command::Reroll, "--slot"},
        // "--" ends the options, and draw and reroll take no arguments.
        {{"draw", "--", "x"}, "draw takes no argument \"x\"", Command::Draw},
        {{"draw", "--", "--"}, "draw takes no argument \"--\"", Command::Draw},
        {{"reroll", "--team", "1", "--slot", "1", "--", "--help"},
         "reroll takes no argument \"--help\"",
         Command::Reroll},
        {{"-V", "draw"}, "-V takes no arguments", Command::Help},
        // Limits that can hold nothing at all.
        {{"draw", "--p1-cost", "20..10"},
         "\"20..10\" is a reversed cost range for --p1-cost: give MIN..MAX with MIN at most MAX",
         Command::Draw},
        {{"reroll", "--team", "1", "--slot", "1", "--p2-cost=-3..-4"},
         "\"-3..-4\" is a reversed cost range for --p2-cost: give MIN..MAX with MIN at most MAX",
         Command::Reroll},
        {{"draw", "--max-dupes", "-1"},
         "\"-1\" is not a duplicate limit for --max-dupes: give a number of 0 or more",
         Command::Draw},
        {{"draw", "--max-dupes=-0.5"},
         "\"-0.5\" is not a duplicate limit for --max-dupes: give a number of 0 or more",
         Command::Draw},
        {{"match"}, "match needs a code: the match code that the other player sent", Command::Match},
        {{"match", "--save", "--"},
         "match needs a code: the match code that the other player sent",
         Command::Match},
        {{"match", "VK1", "--save", "--only", "3"},
         "\"3\" is not a player for --only: give 1 or 2",
         Command::Match},
        {{"match", "VK1", "--save", "--only=one"},
         "\"one\" is not a player for --only: give 1 or 2",
         Command::Match},
        {{"match", "VK1", "--only", "2"},
         "--only needs --save: it names the player whose team is saved",
         Command::Match},
        {{"match", "VK1", "--folder", "x"},
         "--folder needs --save: it names the folder that the teams are saved into",
         Command::Match},
        {{"match", "VK1", "--save", "--name2", "\xff"},
         "\"\xEF\xBF\xBD\" for --name2 is not valid UTF-8 text",
         Command::Match},
        {{"match", "VK1", "--save", "--only", "1", "--name1", "\t"},
         "Team 1's name holds a tab, which no team name may hold.",
         Command::Match},
        {{"match", "VK1", "--json=1"}, "option --json takes no value", Command::Match},
        {{"check", "--json=1"}, "option --json takes no value", Command::Check},
        {{"draw", "-h=1"}, "option -h takes no value", Command::Draw},
        // An argument is shown with its control characters escaped.
        {{"draw", "--p1-games", "\x1b[2J"}, "unknown name \"\\u001b[2J\" in --p1-games", Command::Draw},
        {{"check", "a", "b\x9b\xc2\x9b"},
         "check takes one catalogue, but \"b\xEF\xBF\xBD\\u009b\" is a second one",
         Command::Check},
        {{"match", "VK1", "--catalogue"}, "option --catalogue needs a value", Command::Match},
    };
    // The rows run in one test, so the trace shows the arguments of a failing one. ASSERT_FALSE
    // ends the test at the first row that parses after all, because error() has no meaning there.
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        const auto parsed = parseArguments(c.arguments);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().message, c.message);
        // The command decides which help the user is sent to. It is Help as long as no valid
        // command was read, as for "roll" or an option before any command.
        EXPECT_EQ(parsed.error().command, c.command);
        EXPECT_EQ(parsed.error().suggestion, c.suggestion);
    }
}

// The words of the code may stand anywhere between the options; they are joined with single spaces
// in the order given. After "--" even "--xr" is a word, so the result is "Match code: vk1s-009b
// 4hhg --xr". Letter case and the label are left alone at this stage. The "2" after "--only" is
// that option's value and must not end up in the code.
TEST(CliArguments, MatchTakesACodeInOneOrSeveralWordsAndTheSaveOptions) {
    const auto parsed = parseArguments({"match", "Match", "code:", "--save", "vk1s-009b", "--only", "2",
                                        "--folder=out", "--name2", "Beta", "--json", "--", "4hhg", "--xr"});
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const MatchOptions& match = parsed.value().match;
    EXPECT_EQ(parsed.value().command, Command::Match);
    EXPECT_EQ(match.code, "Match code: vk1s-009b 4hhg --xr");
    EXPECT_TRUE(match.save);
    EXPECT_TRUE(match.json);
    EXPECT_EQ(match.only, Player::Two);
    EXPECT_EQ(match.folder, "out");
    EXPECT_EQ(match.name1, "Random Team 1");
    EXPECT_EQ(match.name2, "Beta");
    EXPECT_FALSE(match.catalogue.has_value());
}

// The dash counts as standard input only if it is the single word of the code; options around it,
// and a "--" before it, make no difference. `code` then stays empty, and codeFromInput is what
// tells this apart from a code that was given.
TEST(CliArguments, ADashAloneAsTheCodeReadsItFromStandardInput) {
    struct Case {
        std::vector<std::string> arguments;
        bool fromInput;
        std::string code;
    };
    const Case cases[] = {
        {{"match", "-"}, true, ""},
        {{"match", "--save", "--", "-"}, true, ""},
        {{"match", "-", "--json"}, true, ""},
        // A dash among other words is a word of the code.
        {{"match", "Match", "code:", "-"}, false, "Match code: -"},
        {{"match", "-", "-"}, false, "- -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        const auto parsed = parseArguments(c.arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        EXPECT_EQ(parsed.value().match.codeFromInput, c.fromInput);
        EXPECT_EQ(parsed.value().match.code, c.code);
    }
}

TEST(CliArguments, ATeamSizeOutsideEveryCataloguesRangeWaitsForTheCatalogue) {
    // Which sizes a team may have is the loaded catalogue's to say (1 to 14,
    // or to 25 for Star Control 3), so such a size is kept for the command
    // to refuse with the catalogue's range.
    struct Case {
        std::vector<std::string> options;
        // At most one of these two is set: the number when the size was accepted, otherwise the
        // text as it was typed, for the later message.
        std::optional<int> maxShips;
        std::optional<std::string> refused;
    };
    // Text that is no number, such as "six", takes the same path as 0 or 26. The last two rows
    // show that a later option clears what the earlier one left, in both directions; a stale
    // refusal would reject a good size, and a stale size would hide a bad one.
    const Case cases[] = {
        {{"--max-ships", "6"}, 6, std::nullopt},
        {{"--max-ships", "25"}, 25, std::nullopt},
        {{"--max-ships", "0"}, std::nullopt, "0"},
        {{"--max-ships", "26"}, std::nullopt, "26"},
        {{"--max-ships=-3"}, std::nullopt, "-3"},
        {{"--max-ships", "six"}, std::nullopt, "six"},
        {{"--max-ships", "99999999999999999999"}, std::nullopt, "99999999999999999999"},
        // The last one given counts.
        {{"--max-ships", "0", "--max-ships", "5"}, 5, std::nullopt},
        {{"--max-ships", "5", "--max-ships", "0"}, std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shownArguments(c.options));
        std::vector<std::string> arguments = {"draw"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto parsed = parseArguments(arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        EXPECT_EQ(drawOf(parsed).maxShips, c.maxShips);
        EXPECT_EQ(drawOf(parsed).maxShipsRefused, c.refused);
        // The rules in force must agree with the option: a refused size leaves them without a
        // limit on ships.
        EXPECT_EQ(drawOf(parsed).inForce.rules.maxShips, c.maxShips);
    }
}

// The accepted side of the limits refused above. Equal bounds such as 10..10 are not reversed, a
// range with one open side cannot be judged without the catalogue, and "-0" is not below 0. A "--"
// with nothing after it is harmless.
TEST(CliArguments, TakesTheEndOfOptionsTheShortVersionAndLimitsAtTheirEdges) {
    struct Case {
        std::vector<std::string> arguments;
        Command command;
    };
    const Case cases[] = {
        {{"draw", "--"}, Command::Draw},
        {{"draw", "--json", "--"}, Command::Draw},
        {{"reroll", "--team", "1", "--slot", "1", "--"}, Command::Reroll},
        {{"-V"}, Command::Version},
        {{"draw", "--p1-cost", "10..10", "--p2-cost", "-4..-3"}, Command::Draw},
        {{"draw", "--p1-cost", "50..", "--p2-cost", "..-50"}, Command::Draw}, // one side is the catalogue's
        {{"draw", "--max-dupes", "0"}, Command::Draw},
        {{"draw", "--max-dupes", "-0"}, Command::Draw},
        {{"draw", "--budget", "-5"}, Command::Draw}, // counts as 0, as the window's field does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shownArguments(c.arguments));
        const auto parsed = parseArguments(c.arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        EXPECT_EQ(parsed.value().command, c.command);
    }
}

// Inserting, deleting or replacing a letter costs one step, and so does swapping two neighbours:
// "drwa" is one step from "draw", not two. "badc" needs two swaps to become "abcd".
TEST(CliSuggestions, EditDistanceCountsASwapOfNeighboursAsOneStep) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t distance;
    };
    // "ca" to "abc" pins the variant. It is 3 here because letters that were swapped may not be
    // edited again; the unrestricted distance would be 2, by swapping to "ac" and then inserting
    // the b.
    const Case cases[] = {
        {"", "", 0},           {"draw", "draw", 0},      {"", "draw", 4},    {"draw", "", 4},
        {"drwa", "draw", 1},   {"draw", "drew", 1},      {"draw", "dra", 1}, {"draw", "draws", 1},
        {"roll", "reroll", 2}, {"--jsno", "--json", 1},  {"ca", "abc", 3},   {"check", "chekc", 1},
        {"abcd", "badc", 2},   {"kitten", "sitting", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(editDistance(c.a, c.b), c.distance);
        // The distance must not depend on which word the user typed, so each pair is also measured
        // the other way round.
        EXPECT_EQ(editDistance(c.b, c.a), c.distance);
    }
}

// Compares the help texts with the lists of known options in both directions, so an option cannot
// be added to a command without its help line, nor described without being known.
TEST(CliSuggestions, KnownOptionsAreThoseEachHelpDescribes) {
    // The options that a help describes at the start of a line, "--pN-..."
    // standing for the options of both players.
    const auto described = [](const std::string& help) {
        std::set<std::string> options;
        std::size_t at = 0;
        // An option line starts with a line break, two blanks and a dash. Adding 3 moves to the
        // dash itself, and the next search goes on from there.
        while ((at = help.find("\n  -", at)) != std::string::npos) {
            at += 3;
            // Two blanks separate the spelling from its description, so "--budget B" comes out
            // whole, with the single blank inside it.
            std::string spelling = help.substr(at, help.find("  ", at) - at);
            // "-h, --help" and "-V, --version" name one option twice.
            for (std::size_t comma; (comma = spelling.find(", ")) != std::string::npos;) {
                // From "-h, --help" this takes "-h" and leaves "--help" for the steps below.
                options.insert(spelling.substr(0, comma));
                spelling.erase(0, comma + 2);
            }
            // Drops the placeholder of the value, so "--budget B" becomes "--budget". Without a
            // blank, find gives npos and the whole spelling stays.
            const std::string name = spelling.substr(0, spelling.find(' '));
            if (name.rfind("--pN-", 0) == 0) {
                // The prefix "--pN-" is five characters long: "--pN-cost" leaves "cost" and yields
                // "--p1-cost" and "--p2-cost".
                options.insert("--p1-" + name.substr(5));
                options.insert("--p2-" + name.substr(5));
            } else {
                options.insert(name);
            }
        }
        return options;
    };
    for (const Command command : {Command::Check, Command::Draw, Command::Reroll, Command::Match}) {
        SCOPED_TRACE(helpText(command));
        const std::vector<std::string_view> known = knownOptions(command);
        // As sets the two sides compare without regard to order, so the help may arrange its
        // options as it likes.
        std::set<std::string> expected(known.begin(), known.end());
        // A command's help describes its own options; the help options are
        // the tool's.
        expected.erase("--help");
        expected.erase("-h");
        EXPECT_EQ(described(helpText(command)), expected);
        // Every known option is taken, not refused as unknown.
        for (const std::string_view option : known) {
            std::vector<std::string> arguments{command == Command::Check    ? "check"
                                               : command == Command::Draw   ? "draw"
                                               : command == Command::Reroll ? "reroll"
                                                                            : "match"};
            arguments.emplace_back(option);
            // The "1" serves as a value for options that need one. For flags it is a stray
            // argument, and required options are missing as well, so the parse may fail for other
            // reasons; the test therefore objects only to "unknown option".
            arguments.emplace_back("1");
            const auto parsed = parseArguments(arguments);
            if (!parsed.ok()) {
                EXPECT_EQ(parsed.error().message.find("unknown option"), std::string::npos) << option;
            }
        }
    }
    const std::vector<std::string_view> tool = knownToolOptions();
    const std::set<std::string> toolOptions(tool.begin(), tool.end());
    const std::set<std::string> summary = described(helpText(Command::Help));
    // The tool's options need only be contained in the general help, which describes the commands'
    // options as well.
    for (const std::string& option : toolOptions)
        EXPECT_TRUE(summary.count(option)) << option;
}

// `inForce` is what remains after the preset and the single options are put together. A single
// option wins wherever it stands, before "--rules" or after it.
TEST(CliArguments, HouseRuleOptionsWinOverThePresetTheyAreGivenWith) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        RuleSet inForce;
    };
    const RuleSet arena = builtInPresetForTool("arena")->values;
    // Two budgets are stored as the larger one and a handicap for the other player: 150 for the
    // team limit and 140 for player 2 give maxPoints 150 and a handicap of -10. What no option
    // touches, such as the cap of the preset, stays.
    RuleSet oneThirty = builtInPresetForTool("one-30")->values;
    oneThirty.maxPoints = 150;
    oneThirty.rules.handicap = Handicap{Player::Two, -10};
    oneThirty.rules.maxShips = 6;
    oneThirty.rules.mirror = true;
    // "none" replaces the earlier "no-30" altogether, and of the two caps the later 25:0 counts. A
    // margin of 0 is a rule that was set, not the same as no margin.
    RuleSet capped;
    capped.rules.cap = ShipCap{25, 0};
    capped.rules.margin = 0;
    // The same rule the other way round: 300 is the larger budget, so player 1 with 200 carries
    // the handicap of -100, although player 1's option came first.
    RuleSet playerOne;
    playerOne.maxPoints = 300;
    playerOne.rules.handicap = Handicap{Player::One, -100};
    // Each budget is clamped before the difference is taken: 1e20 falls to HighestBudget and -5
    // rises to 0, so the handicap is minus the whole of HighestBudget.
    RuleSet clamped;
    clamped.maxPoints = HighestBudget;
    clamped.rules.handicap = Handicap{Player::Two, static_cast<std::int64_t>(-HighestBudget)};
    const Case cases[] = {
        {"no rules", {"draw"}, RuleSet{}},
        {"the arena", {"draw", "--rules", "arena"}, arena},
        {"a preset and every house rule",
         {"draw", "--p2-budget", "140", "--rules", "one-30", "--budget", "150", "--max-ships", "6",
          "--mirror"},
         oneThirty},
        {"a cap replaces the preset's",
         {"draw", "--rules", "no-30", "--cap", "30:1", "--rules", "none", "--cap=25:0", "--margin", "0"},
         capped},
        {"player 1 has less", {"draw", "--p1-budget", "200", "--p2-budget", "300"}, playerOne},
        {"budgets held within the field's limits",
         {"draw", "--p1-budget", "1e20", "--p2-budget", "-5"},
         clamped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseArguments(c.arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        EXPECT_EQ(drawOf(parsed).inForce, c.inForce);
    }
}

// parseArguments gets the saved presets through a callback, so the test needs no settings file.
// The lookup has three answers: nullopt for a name that nobody saved, an error for a preset that
// cannot be read, and otherwise the rules themselves.
TEST(CliArguments, SavedPresetsAreLookedUpByName) {
    RuleSet league{170, 2, false, {}};
    league.rules.margin = 5;
    // The lambda refers to `league` and does not copy it, so it must not be used after this test.
    const SavedPresetLookup saved = [&league](std::string_view name) -> std::optional<Result<RuleSet>> {
        if (name == "league")
            return Result<RuleSet>(league);
        if (name == "old")
            return Result<RuleSet>(Error{"it was saved by another version of Velkoran"});
        return std::nullopt;
    };
    const auto parsed = parseArguments({"draw", "--rules", "league"}, saved);
    ASSERT_TRUE(parsed.ok());
    // Rules::Saved marks that the rules came from the lookup; the values themselves are found in
    // `inForce` alone.
    EXPECT_EQ(drawOf(parsed).rules, Rules::Saved);
    EXPECT_EQ(drawOf(parsed).inForce, league);

    // --equal wins over the preset's margin; a budget for one player alone
    // cannot go with it.
    const auto equal = parseArguments({"draw", "--rules", "league", "--equal"}, saved);
    ASSERT_TRUE(equal.ok());
    // The preset's margin of 5 has to go, since "--equal" and a margin exclude each other. Typed
    // together they are an error, but here the option simply overrules the preset.
    EXPECT_FALSE(drawOf(equal).inForce.rules.margin);
    // The preset gives both players 170 and the option lowers player 2 to 160. The other team is
    // given so that the refusal is about the budgets and not about a missing team.
    const auto handicapped = parseArguments({"reroll", "--team", "1", "--slot", "1", "--rules", "league",
                                             "--p2-budget", "160", "--other-team", "2"},
                                            saved);
    ASSERT_FALSE(handicapped.ok());
    EXPECT_EQ(
        handicapped.error().message,
        "the margin of --rules \"league\" compares two teams of equal standing, but the players' budgets "
        "differ: 170 points and 160 points");

    // An unreadable preset has to be reported with its reason; treated as an unknown name it would
    // look as if it had never been saved.
    const auto broken = parseArguments({"draw", "--rules", "old"}, saved);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(
        broken.error().message,
        "the preset \"old\" saved in the window cannot be read: it was saved by another version of Velkoran");
    // The built-in names come first, whatever the player saved.
    const auto builtIn = parseArguments({"draw", "--rules", "arena"}, [](std::string_view) {
        // Being called at all is the failure here: a preset that the user saved as "arena" must
        // not replace the built-in one.
        ADD_FAILURE() << "looked up a built-in name";
        return std::optional<Result<RuleSet>>();
    });
    ASSERT_TRUE(builtIn.ok());
    EXPECT_EQ(drawOf(builtIn).rules, Rules::Arena);

    // A reroll's margin needs the other team, or mirror teams.
    const auto mirror =
        parseArguments({"reroll", "--team", "1", "--slot", "1", "--rules", "league", "--mirror"}, saved);
    // Mirror teams are the same for both players, so the margin needs no second team to compare
    // with.
    ASSERT_TRUE(mirror.ok()) << mirror.error().message;
    const auto other = parseArguments(
        {"reroll", "--team", "1", "--slot", "1", "--rules", "league", "--other-team", "3,0,4"}, saved);
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other.value().reroll.otherTeam, (std::vector<std::uint64_t>{3, 0, 4}));
}

// An error without a command defaults to the general help, so the hint names no command; otherwise
// the command stands between the tool's name and "--help".
TEST(CliText, UsageErrorsPointToTheHelpOfTheirCommand) {
    EXPECT_EQ(usageErrorText(UsageError{"no command given"}),
              "velkoran-cli: no command given\nTry 'velkoran-cli --help' for more information.\n");
    EXPECT_EQ(usageErrorText(UsageError{"bad", Command::Reroll}),
              "velkoran-cli: bad\nTry 'velkoran-cli reroll --help' for more information.\n");
}

// The expected lines include the placeholder of the value, so renaming one in the help has to be
// repeated here. Match is not among the topics; its options are compared with its help in the test
// of the known options.
TEST(CliText, EachHelpDescribesEveryOptionOfItsCommand) {
    const std::vector<std::string> shared = {
        "--catalogue FILE",
        "--budget B",
        "--max-dupes D",
        "--rules NAME",
        "--seed N",
        "--json",
        "--pN-games LIST",
        "--pN-factions LIST",
        "--pN-cost MIN..MAX",
        "--pN-ban LIST",
        "--ban LIST",
        "--pN-budget B",
        "--cap COST:COUNT",
        "--max-ships N",
        "--margin M",
        "--mirror",
        "--",
    };
    std::vector<std::string> draw = {"--exact",      "--equal",      "--save",
                                     "--folder DIR", "--name1 TEXT", "--name2 TEXT"};
    std::vector<std::string> reroll = {"--team LIST", "--slot N", "--player 1|2", "--other-team LIST"};
    draw.insert(draw.end(), shared.begin(), shared.end());
    reroll.insert(reroll.end(), shared.begin(), shared.end());
    const std::vector<std::string> check = {"CATALOGUE", "--json", "--"};
    // The general help must carry the lines of check, draw and reroll together. The shared lines
    // are looked for twice, which does no harm.
    std::vector<std::string> all = {"-h, --help", "-V, --version"};
    // as_const gives the three pointers one type, which the braced list needs: `check` is const,
    // the other two are not.
    for (const std::vector<std::string>* part : {&check, &std::as_const(draw), &std::as_const(reroll)})
        all.insert(all.end(), part->begin(), part->end());

    const std::pair<Command, const std::vector<std::string>*> topics[] = {
        {Command::Check, &check},
        {Command::Draw, &draw},
        {Command::Reroll, &reroll},
        {Command::Help, &all},
    };
    for (const auto& [topic, options] : topics) {
        const std::string help = helpText(topic);
        SCOPED_TRACE(help);
        for (const std::string& option : *options) {
            // Each option starts a line of its own, with its description.
            EXPECT_NE(help.find("\n  " + option + " "), std::string::npos) << option;
        }
        // Apart from the options, a help must also hold an example that starts a line and the exit
        // codes.
        EXPECT_NE(help.find("\nExample"), std::string::npos);
        EXPECT_NE(help.find("Exit status: "), std::string::npos);
    }
    // Every default worth stating is stated.
    const std::string drawHelp = helpText(Command::Draw);
    for (const char* fact : {"(default: 200)", "(default: 1)", "(default: \"Random Team 1\")",
                             "(default: \"Random Team 2\")", "none: no rules (default)", "(default: off)"}) {
        EXPECT_NE(drawHelp.find(fact), std::string::npos) << fact;
    }
}

TEST(CliText, HelpGivesTheNumbersOfTheRulesThatTheWindowShares) {
    // The help is text written for reading; when one of the shared numbers
    // changes, so must the help.
    const auto whole = [](double value) { return std::to_string(std::llround(value)); };
    // The help writes the highest budget as a power of ten, so the exponent is worked out here: a
    // budget of 1000 would give 3 and the text "1e3".
    const long long powerOfTen = std::llround(std::log10(HighestBudget));
    // Stops the test if the constant is no longer a power of ten, because the text built from the
    // exponent would then be wrong.
    ASSERT_EQ(std::pow(10.0, static_cast<double>(powerOfTen)), HighestBudget);
    const std::string highest = "1e" + std::to_string(powerOfTen);
    // The phrases are built from the constants, so changing a constant without the help makes the
    // test fail. One phrase spans a line break with its indentation, so wrapping that paragraph
    // anew also needs a change here.
    const std::string facts[] = {
        "the most points a team may cost (default: " + whole(DefaultBudget) + "); below " +
            whole(LowestBudget),
        "counts as " + whole(LowestBudget) + ", above " + highest + " as " + highest,
        "how often one ship may be in a team, rounded down\n                      (default: " +
            whole(DefaultMaxDupes) + ")",
        "arena: budget " + whole(ArenaBudget) + ", max duplicates " + whole(ArenaMaxDupes) + ",",
        "Torch (ship " + std::to_string(ArenaBannedShipNumber) + ")",
        "cut to " + std::to_string(TeamNameCharacters) + " characters",
    };
    const std::string help = helpText(Command::Draw);
    for (const std::string& fact : facts)
        EXPECT_NE(help.find(fact), std::string::npos) << fact;
}

TEST(CliText, VersionNamesTheTool) {
    EXPECT_EQ(versionText(), std::string("velkoran-cli ") + ProgramVersion + "\n");
    // The comparison above would still hold if the version were empty, so this is checked
    // separately.
    EXPECT_NE(std::string(ProgramVersion), "");
}

} // namespace
} // namespace velkoran::cli
