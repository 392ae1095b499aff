// The option syntax and the text helpers of velkoran-cli, called directly.

#include "cli/options.h"
#include "cli/textout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

namespace velkoran::cli {
namespace {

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
        EXPECT_EQ(parseDecimal(c.text), c.value);
    }
}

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

TEST(CliCostRange, TakesSigned32BitBoundsWithEitherSideLeftOut) {
    struct Case {
        const char* text;
        std::optional<CostRange> range;
    };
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

const DrawOptions& drawOf(const std::variant<Invocation, UsageError>& parsed) {
    EXPECT_TRUE(std::holds_alternative<Invocation>(parsed));
    return std::get<Invocation>(parsed).draw;
}

TEST(CliArguments, ValueOptionsTakeTheNextArgumentOrTheTextAfterEquals) {
    const auto spaced = parseArguments({"draw", "--budget", "-5", "--name1", "--json", "--p1-games", ""});
    ASSERT_TRUE(std::holds_alternative<Invocation>(spaced));
    EXPECT_EQ(drawOf(spaced).budget, -5);
    EXPECT_EQ(drawOf(spaced).name1, "--json"); // a value, not the flag
    EXPECT_FALSE(drawOf(spaced).json);
    EXPECT_FALSE(drawOf(spaced).players[0].sc1);
    EXPECT_TRUE(drawOf(spaced).players[1].sc1);

    const auto attached = parseArguments({"draw", "--budget=-5", "--max-dupes=2.5", "--seed=7", "--name2="});
    ASSERT_TRUE(std::holds_alternative<Invocation>(attached));
    EXPECT_EQ(drawOf(attached).budget, -5);
    EXPECT_EQ(drawOf(attached).maxDupes, 2.5);
    EXPECT_EQ(drawOf(attached).seed, 7u);
    EXPECT_EQ(drawOf(attached).name2, "");
}

TEST(CliArguments, DefaultsAreTheWindowsDefaults) {
    const auto parsed = parseArguments({"draw"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed));
    const DrawOptions& draw = drawOf(parsed);
    EXPECT_EQ(draw.budget, 200);
    EXPECT_EQ(draw.maxDupes, 1);
    EXPECT_EQ(draw.name1, "Random Team 1");
    EXPECT_EQ(draw.name2, "Random Team 2");
    EXPECT_FALSE(draw.seed);
    EXPECT_FALSE(draw.folder);
    EXPECT_FALSE(draw.catalogue);
    EXPECT_FALSE(draw.save);
    for (const PlayerOptions& player : draw.players) {
        EXPECT_TRUE(player.sc1 && player.sc2 && player.sc3 && player.p6014);
        EXPECT_TRUE(player.alliance && player.hierarchy && player.neutral && player.newAlliance);
        EXPECT_EQ(player.cost, CostRange{});
    }
}

TEST(CliArguments, ListsTickExactlyTheNamedBoxesOfTheirPlayer) {
    const auto parsed = parseArguments(
        {"draw", "--p1-games", "sc2,sc2,p6014", "--p2-factions", "newalliance", "--p2-cost", "..15"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed));
    const PlayerOptions& p1 = drawOf(parsed).players[0];
    const PlayerOptions& p2 = drawOf(parsed).players[1];
    EXPECT_FALSE(p1.sc1);
    EXPECT_TRUE(p1.sc2);
    EXPECT_FALSE(p1.sc3);
    EXPECT_TRUE(p1.p6014);
    EXPECT_TRUE(p1.alliance && p1.hierarchy && p1.neutral && p1.newAlliance);
    EXPECT_FALSE(p2.alliance || p2.hierarchy || p2.neutral);
    EXPECT_TRUE(p2.newAlliance);
    EXPECT_TRUE(p2.sc1 && p2.sc2 && p2.sc3 && p2.p6014);
    EXPECT_EQ(p2.cost, (CostRange{std::nullopt, 15}));
    EXPECT_EQ(p1.cost, CostRange{});
}

TEST(CliArguments, RefusesWhatIsNotTheSyntax) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"roll"},
        {"draw", "--bogus"},
        {"draw", "extra"},
        {"draw", "--budget"},
        {"draw", "--json=yes"},
        {"draw", "--p1-games", "SC1"},
        {"draw", "--p1-games", "sc1,"},
        {"draw", "--p2-factions", "alliance,rebels"},
        {"draw", "--p3-games", "sc1"},
        {"draw", "--p1-cost", "5"},
        {"draw", "--seed", "-1"},
        {"draw", "--max-dupes", "1,5"},
        {"check", "a.csv", "b.csv"},
        {"check", "--csv"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const std::string& argument : arguments)
            shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        EXPECT_TRUE(std::holds_alternative<UsageError>(parseArguments(arguments)));
    }
}

} // namespace
} // namespace velkoran::cli
