// velkoran-cli and the match code, run as their own process: draw and reroll
// print the code, match shows a code's teams and saves them, and a code that
// cannot be read is refused without writing anything.

#include "clidraw.h"
#include "clirun.h"

#include "matchcode/codetext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace velkoran::clitest {
namespace {

namespace fs = std::filesystem;

// The ending is added to the name as text, so a dot within the name would not be taken for an
// extension and replaced.
std::string teamFile(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / (name + ".mle")).string();
}

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before tests compare
    // them.
    std::sort(names.begin(), names.end());
    return names;
}

// The text after "Match code: " on the output's line of that label.
std::string codeLineOf(const std::string& out) {
    // The leading newline ties the label to the start of a line; it also means that a label on the
    // very first line is not found.
    const std::string label = "\nMatch code: ";
    const std::size_t at = out.find(label);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + label.size();
    // Should no newline follow, the length becomes huge and substr stops at the end of the text.
    return out.substr(start, out.find('\n', start) - start);
}

// Counterpart of draw for the match command: success means exit code 0 and nothing on stderr. The
// program can be exchanged for a copy that has another catalogue.
Matched match(const std::vector<std::string>& arguments, const std::string& program = VELKORAN_CLI) {
    std::vector<std::string> all = {"match", "--json"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const RunResult run = runCli(all, {}, program);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return parseMatch(run.out);
}

// The house rules and limits the round trips draw under.
const std::vector<std::vector<std::string>> DrawOptionSets = {
    {"--rules", "arena"},
    {"--rules", "two-of-each", "--exact"},
    {"--rules", "one-30", "--margin", "5"},
    {"--rules", "arena", "--p1-budget", "180", "--max-ships", "6", "--cap", "25:2"},
    {"--mirror", "--budget", "150", "--p2-ban", "1,2,3"},
    {"--equal", "--max-dupes", "3", "--budget", "300", "--p1-games", "sc1"},
};

TEST(CliMatch, DrawPrintsTheCodeAndMatchReadsItToTheSameTeamsAndRules) {
    // Each set of options is drawn with two seeds, so a code must carry the teams as well as the
    // rules behind them.
    for (const std::vector<std::string>& options : DrawOptionSets) {
        for (const std::string seed : {"1", "77"}) {
            std::vector<std::string> arguments = options;
            arguments.insert(arguments.end(), {"--seed", seed});
            SCOPED_TRACE(shown(arguments));
            const Drawn drawn = draw(arguments);
            // The test ends here without a code, because reading an empty optional below would be
            // undefined.
            ASSERT_TRUE(drawn.code.has_value());
            const Matched matched = match({*drawn.code});
            // Match prints the code again from what it read, so equality shows that the round trip
            // loses nothing the code holds.
            EXPECT_EQ(matched.code, drawn.code);
            for (std::size_t p = 0; p < 2; ++p) {
                EXPECT_EQ(matched.teams[p].slots, drawn.teams[p].slots);
                EXPECT_EQ(matched.teams[p].total, drawn.teams[p].total);
                EXPECT_EQ(matched.teams[p].banned, drawn.teams[p].banned);
            }
            EXPECT_EQ(matched.budgets, drawn.budgets);
            EXPECT_EQ(matched.rules.handicap, drawn.rules.handicap);
            EXPECT_EQ(matched.rules.cap, drawn.rules.cap);
            EXPECT_EQ(matched.rules.maxShips, drawn.rules.maxShips);
            EXPECT_EQ(matched.rules.margin, drawn.rules.margin);
            EXPECT_EQ(matched.rules.mirror, drawn.rules.mirror);
            EXPECT_EQ(matched.exact, drawn.goals.exact);
            EXPECT_EQ(matched.equal, drawn.goals.equal);

            // The text gives the same code on its own line after the teams.
            arguments.insert(arguments.begin(), "draw");
            // The same options and seed must draw the same teams, so the text output can be held
            // against the code from the JSON run. draw adds its own command name, but here it is
            // put in front by hand.
            const RunResult text = runCli(arguments);
            ASSERT_EQ(text.exitCode, 0);
            EXPECT_EQ(codeLineOf(text.out), *drawn.code);
            // The code and its newline must be the very end of the output: counting back the
            // code's length plus one leaves exactly that line.
            EXPECT_EQ(text.out.substr(text.out.size() - drawn.code->size() - 1), *drawn.code + "\n");
        }
    }
}

TEST(CliMatch, RerollPrintsTheCodeOfBothTeamsAsTheyStand) {
    // Slot 2 holds ship 12, which is replaced, while the gap in slot 3 and the second team are
    // passed along. The code has to describe the teams after the change.
    const Rerolled json = reroll(
        {"--team", "3,12,0,5", "--other-team", "1,2", "--slot", "2", "--seed", "4", "--budget", "120"});
    ASSERT_TRUE(json.code.has_value());
    const Matched matched = match({*json.code});
    EXPECT_EQ(matched.teams[0].slots, json.team.slots);
    ASSERT_TRUE(json.otherTeam.has_value());
    EXPECT_EQ(matched.teams[1].slots, json.otherTeam->slots);
    // One --budget applies to both players, so 120 appears twice.
    EXPECT_EQ(matched.budgets, (std::array<double, 2>{120, 120}));

    // The arguments repeat those of the JSON run, seed included; with a different seed the codes
    // could not be compared.
    const RunResult text = runCli({"reroll", "--team", "3,12,0,5", "--other-team", "1,2", "--slot", "2",
                                   "--seed", "4", "--budget", "120"});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_EQ(codeLineOf(text.out), *json.code);
}

TEST(CliMatch, TheTextShowsTheRulesTheTeamsAndTheCodeAsDrawDoes) {
    const Drawn drawn = draw({"--rules", "arena", "--seed", "9"});
    ASSERT_TRUE(drawn.code.has_value());
    // A code pasted without quotes, label and all, in lower case.
    std::string lower = *drawn.code;
    // The cast to unsigned char comes first because tolower is undefined for negative values,
    // which a plain char can have.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Unquoted words reach the program as separate arguments, so the label and the code have to be
    // put together and the label skipped.
    const RunResult run = runCli({"match", "Match", "code:", lower, "--name1", "Alpha"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const RunResult drawText = runCli({"draw", "--rules", "arena", "--seed", "9", "--name1", "Alpha"});
    // Draw's text less its seed line, with every rule in words.
    const std::string teams = drawText.out.substr(drawText.out.find('\n') + 1);
    // Draw prints no rules line for the arena preset, but match spells the rules out, since its
    // reader has not seen the options. After that line the two texts must be identical, down to
    // the code.
    EXPECT_EQ(run.out, "Rules: Each player: 200 points. Max duplicate ships: 1. Banned for both players: "
                       "Thraddash Torch.\n" +
                           teams);
}

TEST(CliMatch, SavedFilesAreTheDrawsByteForByteAndOnlyWritesOnePlayersTeam) {
    ScratchFolder folder;
    const std::string drawnFolder = folder / "drawn";
    const std::string matchedFolder = folder / "matched";
    const std::string onlyFolder = folder / "only";
    // Three folders keep the files apart: the names are the same in each, so a shared folder would
    // leave nothing to compare.
    for (const std::string& each : {drawnFolder, matchedFolder, onlyFolder})
        fs::create_directory(each);
    const Drawn drawn = draw({"--rules", "one-30", "--seed", "12", "--save", "--folder", drawnFolder,
                              "--name1", "Alpha", "--name2", "Beta"});
    ASSERT_TRUE(drawn.code.has_value());
    // The names are given again because they choose the file names; the expected paths list player
    // 1 before player 2.
    const Matched both =
        match({*drawn.code, "--save", "--folder", matchedFolder, "--name1", "Alpha", "--name2", "Beta"});
    EXPECT_EQ(both.saved,
              (std::vector<std::string>{teamFile(matchedFolder, "Alpha"), teamFile(matchedFolder, "Beta")}));
    for (const std::string name : {"Alpha", "Beta"}) {
        SCOPED_TRACE(name);
        // Whole file contents are compared, so a difference in the name or in any slot's bytes
        // would show.
        EXPECT_EQ(readFile(teamFile(matchedFolder, name)), readFile(teamFile(drawnFolder, name)));
    }

    // The other player saves only their own team.
    const RunResult only =
        runCli({"match", *drawn.code, "--only", "2", "--save", "--folder", onlyFolder, "--name2", "Beta"});
    ASSERT_EQ(only.exitCode, 0) << only.err;
    // The listing must hold this one file, which also proves that player 1's team was not written
    // under some default name.
    EXPECT_EQ(filesIn(onlyFolder), std::vector<std::string>{"Beta.mle"});
    EXPECT_EQ(readFile(teamFile(onlyFolder, "Beta")), readFile(teamFile(drawnFolder, "Beta")));
    EXPECT_NE(only.out.find("Saved: " + teamFile(onlyFolder, "Beta") + "\n"), std::string::npos) << only.out;
    EXPECT_EQ(only.out.find("Alpha"), std::string::npos);

    const RunResult bad = runCli({"match", *drawn.code, "--only", "3", "--save", "--folder", onlyFolder});
    // A bad option value is wrong usage and exits with 2, whereas a code that cannot be read exits
    // with 1.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, usageError("match", "\"3\" is not a player for --only: give 1 or 2"));
    EXPECT_EQ(bad.out, "");
}

// A code with another format version and a check that holds.
std::string newerCode(const std::string& code) {
    std::vector<std::uint8_t> symbols = matchcode::readSymbols(code).value();
    // The first two symbols are the "VK" that begins a code and the third is the version, so this
    // changes the version alone.
    symbols[2] = 2;
    // The old check goes before the new one is computed, because the check covers just the symbols
    // in front of it and the version among them has changed.
    symbols.resize(symbols.size() - matchcode::CheckSymbols);
    const std::uint16_t check = matchcode::crc10(symbols);
    // The 10 bits are split into two symbols of 5 bits, the high half first: a check of 677 gives
    // 21 and 5, as 21 * 32 + 5 = 677.
    symbols.push_back(static_cast<std::uint8_t>(check >> 5));
    symbols.push_back(static_cast<std::uint8_t>(check & 31u));
    return matchcode::groupedText(symbols);
}

TEST(CliMatch, AWrongCodeExitsWithItsSentenceAndWritesNothing) {
    ScratchFolder folder;
    // A copy of the program with a different catalogue makes a code that is well formed but does
    // not belong to the default ships.
    const std::string sc3Program = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "sc3");
    const RunResult sc3Draw = runCli({"draw", "--seed", "3"}, {}, sc3Program);
    ASSERT_EQ(sc3Draw.exitCode, 0) << sc3Draw.err;
    const std::string otherCatalogue = codeLineOf(sc3Draw.out);
    ASSERT_FALSE(otherCatalogue.empty());
    const Drawn drawn = draw({"--seed", "3"});
    ASSERT_TRUE(drawn.code.has_value());
    const std::string code = *drawn.code;
    std::string mistyped = code;
    const std::size_t last = mistyped.size() - 1;
    // The last character is replaced by one that surely differs: 0 becomes 1 and anything else
    // becomes 0.
    mistyped[last] = mistyped[last] == '0' ? '1' : '0';
    // The other catalogue's ship count, as check says it.
    const RunResult check = runCli({"check"}, {}, sc3Program);
    // The search starts before the final newline, so it finds the start of the last line; the
    // count is the text up to the first space. From "x\n40 ships\n" this takes "40".
    const std::size_t lastLine = check.out.rfind('\n', check.out.size() - 2) + 1;
    const std::string shipCount = check.out.substr(lastLine, check.out.find(' ', lastLine) - lastLine);
    // With the same number of ships the sentence about another catalogue could not be expected.
    ASSERT_NE(shipCount, "25");

    // The newer code has a check that holds, so it is refused for its version and not as mistyped.
    // The code of the other catalogue is untouched, so its ship count is what stops it.
    const struct {
        const char* what;
        std::string code;
        std::string sentence;
    } cases[] = {
        {"empty", "", "The code is empty."},
        {"a character no code holds", "VK1U", "The code has \"U\" at position 4, which no code holds."},
        {"not a code", "ABCD-EFGH-JKMN", "A match code begins with \"VK\"."},
        {"too short", "VK1S-009", "The code is too short."},
        {"mistyped", mistyped, "The code is mistyped: its check does not match."},
        {"newer", newerCode(code), "The code was made by a newer Velkoran."},
        {"another catalogue", otherCatalogue,
         "The code was drawn from a catalogue of " + shipCount + " ships; this one has 25."},
    };
    const std::string teams = folder / "teams";
    fs::create_directory(teams);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool json : {false, true}) {
            // After "--" the rest is no longer read as options, so the empty code too arrives as
            // the code itself.
            std::vector<std::string> arguments{"match", "--save", "--folder", teams, "--", c.code};
            // "--json" goes in right after the command; at the end, behind "--", it would count as
            // part of the code.
            if (json)
                arguments.insert(arguments.begin() + 1, "--json");
            const RunResult run = runCli(arguments);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "velkoran-cli: " + c.sentence + "\n");
            EXPECT_EQ(run.out, "");
            // The folder is shared by all the cases, so a file written by any one of them would
            // show here.
            EXPECT_TRUE(filesIn(teams).empty());
        }
    }
}

TEST(CliMatch, ADashReadsTheCodeFromStandardInput) {
    const Drawn drawn = draw({"--rules", "arena", "--seed", "9"});
    ASSERT_TRUE(drawn.code.has_value());
    const std::string code = *drawn.code;
    // The run with the code as an argument sets the standard: each readable input below must print
    // exactly the same.
    const RunResult given = runCli({"match", code});
    ASSERT_EQ(given.exitCode, 0) << given.err;
    ScratchFolder folder;
    const std::string input = folder / "input";
    // The accepted inputs differ in what surrounds the code: a newline, the label, or a label on a
    // line of its own with Windows line ends. The last input is far beyond a code's length and
    // must be refused for that, not for its content.
    const struct {
        const char* what;
        std::string input;
        int exitCode;
        std::string err;
    } cases[] = {
        {"the code alone", code + "\n", 0, ""},
        {"the line that draw prints", "Match code: " + code + "\n", 0, ""},
        {"the label, and the code on the next line as a chat wraps it", "Match code:\r\n" + code + "\r\n", 0,
         ""},
        {"nothing", "", 1, "velkoran-cli: The code is empty.\n"},
        {"far more than a code", std::string(100000, 'V'), 1, "velkoran-cli: The code is too long.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(input, c.input);
        const RunResult run = runCli({"match", "-"}, {}, VELKORAN_CLI, {}, input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        // Refused input must leave stdout empty, so a script never takes part of an answer for a
        // result.
        EXPECT_EQ(run.out, c.exitCode == 0 ? given.out : "");
    }
}

TEST(CliMatch, ACodeOfTheTranslatedCatalogueReadsOnTheDefaultOne) {
    // The translated catalogue has other ship names but the same numbers, and the code has to
    // depend on the numbers alone.
    const std::string translated = programFolder() + "/ships/uqm-lang.csv";
    for (const std::string seed : {"2", "31"}) {
        SCOPED_TRACE(seed);
        const Drawn drawn = draw({"--catalogue", translated, "--rules", "arena", "--seed", seed});
        ASSERT_TRUE(drawn.code.has_value());
        const Matched matched = match({*drawn.code});
        EXPECT_EQ(matched.code, drawn.code);
        // Slots hold ship numbers, so they can be compared across languages where names could not.
        for (std::size_t p = 0; p < 2; ++p)
            EXPECT_EQ(matched.teams[p].slots, drawn.teams[p].slots);
        // And the other way round.
        const Drawn original = draw({"--rules", "arena", "--seed", seed});
        ASSERT_TRUE(original.code.has_value());
        EXPECT_EQ(match({*original.code, "--catalogue", translated}).teams[0].slots, original.teams[0].slots);
    }
}

TEST(CliMatch, TheHelpDescribesMatchAndTheNetplaySteps) {
    const RunResult help = runCli({"match", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can match just at the start, so this tests that the help
    // begins with the line.
    EXPECT_EQ(help.out.rfind("velkoran-cli match CODE [OPTIONS]\n", 0), 0u);
    EXPECT_NE(help.out.find("--only 1|2"), std::string::npos);
    EXPECT_NE(help.out.find("one player draws and sends the code"), std::string::npos);
    const RunResult all = runCli({"--help"});
    EXPECT_NE(all.out.find("velkoran-cli match CODE [OPTIONS]"), std::string::npos);
    const RunResult typo = runCli({"mach"});
    EXPECT_EQ(typo.exitCode, 2);
    // The hint names no command, since none was recognised; usageError would put one in, so the
    // text is written out here.
    EXPECT_EQ(
        typo.err,
        "velkoran-cli: unknown command \"mach\"; did you mean match?\nTry 'velkoran-cli --help' for more "
        "information.\n");
}

} // namespace
} // namespace velkoran::clitest
