// velkoran-cli run as its own process, as a catalogue author or a script
// would run it.

#include "clidraw.h"
#include "clirun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace velkoran::clitest {
namespace {

namespace fs = std::filesystem;

// Runs the command-line tool as a child process and compares its exit status, standard output,
// standard error and the files it leaves with exact expected texts. Plain runs go through runCli.
// Where the teams themselves matter, draw, drawSaying and reroll hand them back parsed as Drawn.
// Status 0 is success, 1 a failure in the work and 2 a usage error. Tests that need catalogues,
// copied programs or team files put them in a ScratchFolder, and those that save name that folder
// or set HOME, so that a run does not reach the user's own game folders.
std::string expectedDefaultJson(bool translated) {
    // std::to_string would turn a bool into 1 or 0, while the tool prints the JSON words.
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    std::string json = "{\"ships\":[";
    // Ship numbers count from 1 in the order of DefaultShips, so ship n is DefaultShips[n - 1].
    int number = 1;
    for (const DefaultShip& ship : DefaultShips) {
        // number still holds this ship's own number here, as it is raised in the statement below:
        // the first ship sees 1 and gets no comma, the second sees 2 and gets one.
        if (number > 1)
            json += ",";
        // The texts go in unescaped, which holds as long as no DefaultShips entry has a quote or a
        // backslash. The tool does escape those.
        json += "{\"number\":" + std::to_string(number++) + ",\"name\":\"" +
                (translated ? ship.translated : ship.name) + "\",\"cost\":" + std::to_string(ship.cost) +
                ",\"picture\":\"" + ship.picture + "\",\"game\":\"" + ship.game +
                "\",\"alliance\":" + flag(ship.alliance) + ",\"hierarchy\":" + flag(ship.hierarchy) +
                ",\"neutral\":" + flag(ship.neutral) + ",\"newAlliance\":" + flag(ship.newAlliance) + "}";
    }
    // These values are written out, not computed from DefaultShips, so a change to the ship table
    // must be carried over here by hand. lastSlot counts from 0: 13 means 14 slots.
    json += "],\"hasP6014\":false,\"hasSc3\":false,\"lastSlot\":13,\"lowestCost\":5,\"highestCost\":30}\n";
    return json;
}

// The whole output is compared, so the key order, the lack of spaces and the single newline at the
// end are part of what scripts may rely on.
TEST(CliCheck, ListsTheDefaultCatalogueAsJson) {
    const RunResult run = runCli({"check", "--json"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expectedDefaultJson(false));
}

// Only the names may differ between the two catalogues: costs, pictures, games, factions and the
// derived values come from the same expected text as for the default one.
TEST(CliCheck, TheTranslatedCatalogueHoldsTheSameShipsUnderOtherNames) {
    const RunResult run = runCli({"check", "--json", programFolder() + "/ships/uqm-lang.csv"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expectedDefaultJson(true));
}

TEST(CliCheck, DefaultDataFilesAreLaidOutForTheLoader) {
    // CR LF line ends, a header line, 25 ship lines, and no byte-order mark
    // in the translated file.
    const std::string text = readFile(programFolder() + "/ships/uqm.csv");
    // One header and 25 ships make 26 lines, so the last ship line must have a line end of its
    // own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 26);
    // Equal counts alone would also fit line ends bunched as CR CR LF LF. This check and the next
    // rule out such doubled characters.
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
    const std::string translated = readFile(programFolder() + "/ships/uqm-lang.csv");
    // These three bytes are the UTF-8 byte-order mark. A loader that does not skip it would read
    // it as part of the header line.
    EXPECT_NE(translated.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(std::count(translated.begin(), translated.end(), '\n'), 26);
}

TEST(CliCheck, ListsTheDefaultCatalogueAsText) {
    const RunResult run = runCli({"check"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The text form names the catalogue by its full path, which the JSON form does not carry.
    EXPECT_NE(run.out.find("Catalogue: " + programFolder() + "/ships/uqm.csv\n"), std::string::npos);
    // The first and the last ship stand for the table. The runs of spaces are the column layout: a
    // one-digit number or cost is padded on the left, as " 1" and " 6" show beside "25" and "15".
    EXPECT_NE(run.out.find(" 1  Androsynth Guardian    15  sc1   Hierarchy                androsynth.bmp\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("25  Zoq-Fot-Pik Stinger     6  sc2   New Alliance             zoqfotpik.bmp\n"),
              std::string::npos)
        << run.out;
    // The last line gives in words the same derived values that the JSON form puts after the ship
    // list.
    EXPECT_NE(run.out.find("25 ships; lowest cost 5, highest cost 30; last slot 13 (standard layout); "
                           "Project 6014 ships: no; Star Control 3 ships: no\n"),
              std::string::npos)
        << run.out;
}

// The lowest cost starts at 10000 and the highest at 0, and a ship moves them only when it goes
// beyond them. Costs of 12000 and 15000 thus leave the lowest at 10000, a lone cost of -3 leaves
// the highest at 0, and an empty catalogue shows both start values.
TEST(CliCheck, DerivedValuesFollowTheCatalogue) {
    ScratchFolder folder;
    writeFile(folder / "header.csv",
              "index;name;cost;picture;game;alliance;hierarchy;neutral;newalliance\r\n");
    // One letter is enough for the header, as the first line is passed over whatever it says. The
    // lines here end in a bare LF, which must load as well as CR LF.
    writeFile(folder / "big.csv",
              "h\n1;Big;12000;arilou.jpg;sc1;1;0;0;0\n2;Bigger;15000;vux.bmp;sc2;0;1;0;0\n");
    writeFile(folder / "negative.csv", "h\n1;Odd;-3;arilou.jpg;sc1;1;0;0;0\n");

    struct Case {
        const char* name;
        std::string catalogue;
        // The end of the expected output. Where there are ships it starts at the bracket that
        // closes their list, so the rows need not repeat the ships.
        std::string tail;
    };
    const Case cases[] = {
        {"header only", folder / "header.csv",
         "{\"ships\":[],\"hasP6014\":false,\"hasSc3\":false,\"lastSlot\":13,\"lowestCost\":10000,"
         "\"highestCost\":0}\n"},
        {"costs above the start value", folder / "big.csv",
         "],\"hasP6014\":false,\"hasSc3\":false,\"lastSlot\":13,\"lowestCost\":10000,\"highestCost\":15000}"
         "\n"},
        {"only a negative cost", folder / "negative.csv",
         "],\"hasP6014\":false,\"hasSc3\":false,\"lastSlot\":13,\"lowestCost\":-3,\"highestCost\":0}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = runCli({"check", "--json", c.catalogue});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // This must stop the test before the next line: with a shorter output the subtraction
        // would wrap around to a huge offset and substr would throw, hiding the output that caused
        // it.
        ASSERT_GE(run.out.size(), c.tail.size());
        EXPECT_EQ(run.out.substr(run.out.size() - c.tail.size()), c.tail);
    }
}

// Run without a path, a copied program must pick up the catalogue that lies beside it, not the one
// of the program under test.
TEST(CliCheck, SampleCataloguesRunFromTheirOwnProgramFolder) {
    struct Case {
        const char* sample;
        std::string tail;
    };
    // The Star Control 3 sample has 25 slots, counted 0 to 24, where the other one keeps the
    // standard 14.
    const Case cases[] = {
        {"sc3", "\"hasP6014\":false,\"hasSc3\":true,\"lastSlot\":24,\"lowestCost\":6,\"highestCost\":35}\n"},
        {"p6014",
         "\"hasP6014\":true,\"hasSc3\":false,\"lastSlot\":13,\"lowestCost\":4,\"highestCost\":30}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        // Made anew for each sample, so that the data of one never lies beside the program of the
        // other.
        ScratchFolder folder;
        const std::string program = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / c.sample);
        const RunResult run = runCli({"check", "--json"}, {}, program);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        ASSERT_GE(run.out.size(), c.tail.size());
        EXPECT_EQ(run.out.substr(run.out.size() - c.tail.size()), c.tail);

        // Opened from where it was unpacked, a catalogue finds its pictures
        // in the "pics" folder beside its "ships" folder.
        const std::string unpacked = (fs::path(VELKORAN_TEST_DATA) / c.sample / "ships" / "uqm.csv").string();
        // No program is passed here, so the ordinary tool opens the sample by its path, with its
        // own default pictures in place.
        const RunResult opened = runCli({"check", "--json", unpacked});
        EXPECT_EQ(opened.exitCode, 0);
        EXPECT_EQ(opened.err, "");
        // Equal output shows that the result depends on the catalogue and not on the program that
        // opened it or on the path it was given.
        EXPECT_EQ(opened.out, run.out);
    }
}

TEST(CliCheck, AnInstalledProgramFindsItsDataInShareVelkoran) {
    // "cmake --install" puts the tool into <prefix>/bin and the data into
    // <prefix>/share/velkoran, whatever the prefix.
    ScratchFolder prefix;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/velkoran");
    // Only the executable goes into bin. With no ships or pics folder beside it, a successful run
    // can have found them only by way of share/velkoran.
    const fs::path program = prefix / "bin/velkoran-cli";
    fs::copy_file(VELKORAN_CLI, program);
    // fs::copy puts the contents of a folder into the target and not the folder itself, so the
    // part's name is repeated on the target side.
    for (const char* part : {"ships", "pics"})
        fs::copy(fs::path(programFolder()) / part, fs::path(prefix / "share/velkoran") / part,
                 fs::copy_options::recursive);
    const RunResult json = runCli({"check", "--json"}, {}, program.string());
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.out, expectedDefaultJson(false));
    // The JSON form has no path in it, so a second run in text form is needed to see which
    // catalogue was opened.
    const RunResult text = runCli({"check"}, {}, program.string());
    EXPECT_NE(text.out.find("Catalogue: " + (prefix / "share/velkoran/ships/uqm.csv") + "\n"),
              std::string::npos)
        << text.out;
}

TEST(CliCheck, ShowsTextsDecodedAndEscaped) {
    ScratchFolder folder;
    // A Latin-1 byte, a quoted name and a tab in the name.
    writeFile(folder / "odd.csv",
              "h\n1;Sp\xE4her;5;arilou.jpg;sc1;1;0;0;0\n2;\"Scout\";6;vux.bmp;sc2;1;0;0;0\n"
              "3;Tab\there;7;vux.bmp;sc\xFF;1;0;0;0\n");
    const RunResult json = runCli({"check", "--json", folder / "odd.csv"});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.err, "");
    // In UTF-8 the byte E4 would have to be followed by continuation bytes, and "h" is none. It is
    // replaced by U+FFFD, whose UTF-8 form is EF BF BD.
    EXPECT_NE(json.out.find("\"name\":\"Sp\xEF\xBF\xBDher\""), std::string::npos) << json.out;
    // Quotes in a catalogue are part of the name and not a way to enclose a field, so they reach
    // the JSON, escaped.
    EXPECT_NE(json.out.find("\"name\":\"\\\"Scout\\\"\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"name\":\"Tab\\there\""), std::string::npos) << json.out;
    // FF cannot occur in UTF-8 at all. The game goes through the same decoding as the name, and a
    // game that the tool does not know does not stop the load.
    EXPECT_NE(json.out.find("\"game\":\"sc\xEF\xBF\xBD\""), std::string::npos) << json.out;

    const RunResult text = runCli({"check", folder / "odd.csv"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("Sp\xEF\xBF\xBDher"), std::string::npos);
    EXPECT_EQ(text.out.find('\xE4'), std::string::npos); // the raw byte never reaches the screen
    // In the text form a tab is spelled as a backslash and "t", since a real one would shift the
    // columns after it.
    EXPECT_NE(text.out.find("Tab\\there"), std::string::npos) << text.out;
}

TEST(CliCheck, ControlCharactersFromACatalogueNeverReachTheTerminal) {
    // An escape sequence that clears the screen, a C1 control sequence
    // introducer that recolours it, DEL and a bell, in a name, a game and a
    // picture file.
    ScratchFolder folder;
    // The literals are split after \x9B because a hex escape takes in every hex digit that
    // follows, so "\x9B31" would be read as one number. C2 9B is the UTF-8 form of U+009B.
    writeFile(folder / "escapes.csv", "h\n1;Clear\x1b[2J;8;vux.bmp;sc1;1;0;0;0\n"
                                      "2;Red\xC2\x9B"
                                      "31m\x7f;9;vux.bmp;sc\a;1;0;0;0\n");
    // Looks for the bytes ESC, DEL, BEL and 9B. The last can also be the second byte of an
    // ordinary UTF-8 character, so this fits only outputs that hold no such character.
    const auto raw = [](const std::string& text) {
        return text.find_first_of(std::string("\x1b\x7f\a\x9b", 4)) != std::string::npos;
    };
    const RunResult check = runCli({"check", folder / "escapes.csv"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_FALSE(raw(check.out)) << check.out;
    // Only the control character is spelled out, as a backslash, "u" and four lower-case hex
    // digits. The "[2J" after it has no effect without the ESC and stays as it is.
    EXPECT_NE(check.out.find("Clear\\u001b[2J"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("Red\\u009b31m\\u007f"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("sc\\u0007"), std::string::npos) << check.out;

    // With ship 2 banned, ship 1 is the whole pool, so the line expected below does not depend on
    // the seed.
    const RunResult draw =
        runCli({"draw", "--seed", "1", "--catalogue", folder / "escapes.csv", "--ban", "2"});
    EXPECT_EQ(draw.exitCode, 0) << draw.err;
    EXPECT_FALSE(raw(draw.out)) << draw.out;
    EXPECT_NE(draw.out.find("   1. Clear\\u001b[2J (8)\n"), std::string::npos) << draw.out;

    // A catalogue that cannot be read is named in its message the same way.
    writeFile(folder / "bad\x1b[2J.csv", "h\n1;X;1 ;vux.bmp;sc1;1;0;0;0\n");
    const RunResult failed = runCli({"check", folder / "bad\x1b[2J.csv"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err,
              "velkoran-cli: " + (folder / "bad\\u001b[2J.csv") + ":2: '1 ' is not a valid integer value.\n");
}

TEST(CliCheck, FailedLoadPrintsTheErrorBoxTextWithTheFileAndLine) {
    ScratchFolder folder;
    const std::string pics = programFolder() + "/pics/";
    // A failing ship line is named as compilers name a place.
    const std::string place = (folder / "case.csv") + ":";
    // The rows share the one path case.csv, so that the expected messages can be built before the
    // loop writes the files.
    struct Case {
        const char* name;
        std::string text; // empty: the file is not there at all
        std::string err;
    };
    // The index in "List index out of bounds" counts fields from 0. A blank line has only field 0,
    // so field 1 is the first one missed. A ship line of eight fields has 0 to 7, so the last
    // faction, field 8, is missing. A missing picture is looked for in the program's pics folder,
    // in the pics folder beside the catalogue's folder and in the catalogue's folder itself, and
    // the message lists them in that order.
    const Case cases[] = {
        {"missing file", "",
         "Cannot open file \"" + (folder / "case.csv") + "\". No such file or directory.\n"},
        {"blank ship line", "h\r\n\r\n", place + "2: List index out of bounds (1)\n"},
        {"cost with a trailing space", "h\n1;X;12 ;arilou.jpg;sc1;1;0;0;0\n",
         place + "2: '12 ' is not a valid integer value.\n"},
        {"missing faction column", "h\n1;X;12;arilou.jpg;sc1;1;0;0;0\n1;X;12;arilou.jpg;sc1;1;0;0\n",
         place + "3: List index out of bounds (8)\n"},
        {"unknown extension", "h\n1;X;12;arilou.png;sc1;1;0;0;0\n",
         place + "2: Unknown picture file extension (.png)\n"},
        {"missing picture", "h\n1;X;12;nothere.bmp;sc1;1;0;0;0\n",
         place + "2: Cannot open file \"" + pics + "nothere.bmp\". No such file or directory.\n" +
             "The picture \"nothere.bmp\" was looked for in \"" + programFolder() + "/pics\", \"" +
             (fs::path(folder.path()).parent_path() / "pics").string() + "\" and \"" + folder.path() +
             "\".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the file of the row before. Where there is none, fs::remove returns false
        // and does not throw, so the first row passes through as well.
        fs::remove(folder / "case.csv");
        if (!c.text.empty())
            writeFile(folder / "case.csv", c.text);
        const RunResult run = runCli({"check", "--json", folder / "case.csv"});
        EXPECT_EQ(run.exitCode, 1);
        // A failed load must not leave half a JSON text for a script to read.
        EXPECT_EQ(run.out, "");
        // The program's name comes first, as in a usage error.
        EXPECT_EQ(run.err, "velkoran-cli: " + c.err);
    }

    // A relative catalogue path is reported as the full path.
    const RunResult relative = runCli({"check", "no-such-catalogue.csv"});
    EXPECT_EQ(relative.exitCode, 1);
    // The full path is built from the current folder of this process, so the tool has to be
    // started in that same folder.
    EXPECT_EQ(relative.err, "velkoran-cli: Cannot open file \"" +
                                (fs::current_path() / "no-such-catalogue.csv").string() +
                                "\". No such file or directory.\n");
}

// The extension decides how a picture is read. A JPEG under a .bmp name must therefore fail as a
// bitmap and not be recognised by its content.
TEST(CliCheck, BitmapThatHoldsAJpegFailsAsABitmap) {
    ScratchFolder folder;
    const std::string program = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "sc3");
    // The copy goes into the pics folder of the scratch program, so the file is found and the
    // failure can only come from its content.
    fs::copy_file(folder / "pics/chmmr.jpg", folder / "pics/fake.bmp");
    writeFile(folder / "ships/fake.csv", "h\n1;Fake;5;fake.bmp;sc3;1;0;0;0\n");
    const RunResult run = runCli({"check", folder / "ships/fake.csv"}, {}, program);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "velkoran-cli: " + (folder / "ships/fake.csv") + ":2: Bitmap image is not valid.\n");
}

// Status 2 tells a script that the command line was wrong, as opposed to 1 for a run that failed.
// Team sizes are tested apart, because their range depends on the loaded catalogue.
TEST(CliUsage, UsageErrorsExitWithTwoBeforeAnythingIsLoaded) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        const char* help; // the help that the error points to
    };
    // A near miss such as "roll" gets a suggestion, while "--bogus", which resembles no option,
    // gets none. After "--" a word counts as an argument even if it starts with dashes. "--seed
    // -1" takes -1 as the value and then refuses it, and 18446744073709551616 is 2^64, one more
    // than 64 bits can hold. Errors in a command point to that command's help, the others to the
    // general one.
    const Case cases[] = {
        {{}, "no command given", "velkoran-cli --help"},
        {{"roll"}, "unknown command \"roll\"; did you mean reroll?", "velkoran-cli --help"},
        {{"-v"}, "unknown option \"-v\"; did you mean -V?", "velkoran-cli --help"},
        {{"draw", "--budgte", "150"},
         "unknown option \"--budgte\" for draw; did you mean --budget?",
         "velkoran-cli draw --help"},
        {{"draw", "--p1-cost", "20..10"},
         "\"20..10\" is a reversed cost range for --p1-cost: give MIN..MAX with MIN at most MAX",
         "velkoran-cli draw --help"},
        {{"reroll", "--team", "1", "--slot", "1", "--max-dupes=-1"},
         "\"-1\" is not a duplicate limit for --max-dupes: give a number of 0 or more",
         "velkoran-cli reroll --help"},
        {{"draw", "--seed", "1", "--", "--json"},
         "draw takes no argument \"--json\"",
         "velkoran-cli draw --help"},
        {{"--json"}, "unknown option \"--json\"", "velkoran-cli --help"},
        {{"check", "--csv"}, "unknown option \"--csv\" for check", "velkoran-cli check --help"},
        {{"check", "a.csv", "b.csv"},
         "check takes one catalogue, but \"b.csv\" is a second one",
         "velkoran-cli check --help"},
        {{"draw", "--bogus"}, "unknown option \"--bogus\" for draw", "velkoran-cli draw --help"},
        {{"draw", "stray"}, "draw takes no argument \"stray\"", "velkoran-cli draw --help"},
        {{"draw", "--budget"}, "option --budget needs a value", "velkoran-cli draw --help"},
        {{"draw", "--budget", "abc"},
         "\"abc\" is not a decimal number for --budget",
         "velkoran-cli draw --help"},
        {{"draw", "--budget", "1,5"},
         "\"1,5\" is not a decimal number for --budget",
         "velkoran-cli draw --help"},
        {{"draw", "--max-dupes", "two"},
         "\"two\" is not a decimal number for --max-dupes",
         "velkoran-cli draw --help"},
        {{"draw", "--seed", "-1"},
         "\"-1\" is not an unsigned 64-bit decimal number for --seed",
         "velkoran-cli draw --help"},
        {{"draw", "--seed", "18446744073709551616"},
         "\"18446744073709551616\" is not an unsigned 64-bit decimal number for --seed",
         "velkoran-cli draw --help"},
        {{"draw", "--p1-games", "sc4"}, "unknown name \"sc4\" in --p1-games", "velkoran-cli draw --help"},
        {{"draw", "--p2-factions", "Alliance"},
         "unknown name \"Alliance\" in --p2-factions",
         "velkoran-cli draw --help"},
        {{"draw", "--p1-cost", "5"},
         "\"5\" is not a cost range MIN..MAX for --p1-cost",
         "velkoran-cli draw --help"},
        {{"draw", "--p2-cost", "1..x"},
         "\"1..x\" is not a cost range MIN..MAX for --p2-cost",
         "velkoran-cli draw --help"},
        {{"draw", "--save=1"}, "option --save takes no value", "velkoran-cli draw --help"},
        {{"draw", "--rules", "tournament"},
         "unknown rules \"tournament\" for --rules: give none, arena, two-of-each, no-30, one-30 or the name "
         "of "
         "a preset saved in the window",
         "velkoran-cli draw --help"},
        {{"draw", "--rules", "Arena"},
         "unknown rules \"Arena\" for --rules: give none, arena, two-of-each, no-30, one-30 or the name "
         "of a preset saved in the window; did you mean arena?",
         "velkoran-cli draw --help"},
        {{"draw", "--folder", "/tmp"},
         "--folder needs --save: it names the folder that the teams are saved into",
         "velkoran-cli draw --help"},
        {{"reroll", "--team", "1,2"},
         "reroll needs --slot, the slot to draw again",
         "velkoran-cli reroll --help"},
        {{"reroll", "--team", "1,2", "--slot", "1", "--player", "0"},
         "\"0\" is not a player for --player: give 1 or 2",
         "velkoran-cli reroll --help"},
        // The catalogue does not exist, but the bad option is found first.
        {{"draw", "--catalogue", "/no/such.csv", "--budget", "x"},
         "\"x\" is not a decimal number for --budget",
         "velkoran-cli draw --help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        const RunResult run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Standard output stays empty so that a script reading it does not take an error for a
        // result.
        EXPECT_EQ(run.out, "");
        // What was wrong and where to read more, not the whole usage.
        EXPECT_EQ(run.err, "velkoran-cli: " + c.message + "\nTry '" + c.help + "' for more information.\n");
    }
}

TEST(CliUsage, HelpDescribesEachCommandAndSucceeds) {
    struct Case {
        std::vector<std::string> arguments;
        std::string start;  // the first line
        std::string option; // an option that the help describes
    };
    // Help is reached by an option, by the help command and from behind other options: "draw
    // --seed 5 -h" prints the help and draws nothing.
    const Case cases[] = {
        {{"--help"}, "velkoran-cli draws random, fair Super Melee teams", "--team LIST"},
        {{"-h"}, "velkoran-cli draws random, fair Super Melee teams", "--exact"},
        {{"help"}, "velkoran-cli draws random, fair Super Melee teams", "CATALOGUE"},
        {{"check", "--help"}, "velkoran-cli check [--json] [CATALOGUE]\n", "CATALOGUE"},
        {{"draw", "--help"}, "velkoran-cli draw [OPTIONS]\n", "--name2 TEXT"},
        {{"draw", "--seed", "5", "-h"}, "velkoran-cli draw [OPTIONS]\n", "--folder DIR"},
        {{"help", "draw"}, "velkoran-cli draw [OPTIONS]\n", "--equal"},
        {{"reroll", "--help"}, "velkoran-cli reroll --team LIST --slot N [OPTIONS]\n", "--player 1|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        const RunResult run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // rfind with position 0 can match only at the very start, so the result is 0 exactly when
        // the output begins with the expected text.
        EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << run.out;
        // The newline and two spaces before the option and the space after it tie the match to an
        // entry in the option list. A mention within a sentence or a longer option with the same
        // beginning does not count.
        EXPECT_NE(run.out.find("\n  " + c.option + " "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nExample"), std::string::npos) << run.out;
    }
    // A command's help leaves out the options of the others.
    EXPECT_EQ(runCli({"reroll", "--help"}).out.find("--save"), std::string::npos);
    EXPECT_EQ(runCli({"draw", "--help"}).out.find("--slot"), std::string::npos);
}

TEST(CliUsage, VersionPrintsTheToolsNameAndVersion) {
    for (const char* option : {"--version", "-V"}) {
        SCOPED_TRACE(option);
        const RunResult run = runCli({option});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // regex_match has to cover the whole output, so an extra line would fail. The numbers are
        // left open, and a new version needs no change here.
        EXPECT_TRUE(std::regex_match(run.out, std::regex("velkoran-cli \\d+\\.\\d+\\.\\d+\n"))) << run.out;
    }
}

TEST(CliDraw, SameSeedGivesTheSameTeams) {
    const RunResult first = runCli({"draw", "--seed", "12345"});
    // The seed is given once as the next argument and once after an equals sign. Both spellings
    // must lead to the same output.
    const RunResult second = runCli({"draw", "--seed=12345"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out.rfind("Seed: 12345\nPlayer 1 (Random Team 1): total ", 0), 0u) << first.out;

    const Drawn a = draw({"--seed", "12345"});
    const Drawn b = draw({"--seed", "12345"});
    // A neighbouring seed must still give another team. That is checked for this pair of seeds and
    // is no general rule, as two seeds may well draw alike.
    const Drawn c = draw({"--seed", "12346"});
    EXPECT_EQ(a.seed, 12345u);
    EXPECT_EQ(a.teams[0].slots, b.teams[0].slots);
    EXPECT_EQ(a.teams[1].slots, b.teams[1].slots);
    EXPECT_NE(a.teams[0].slots, c.teams[0].slots);
    // Player 2 continues the engine rather than restarting it.
    EXPECT_NE(a.teams[0].slots, a.teams[1].slots);
}

TEST(CliDraw, PickedSeedSurvivesAJsonReaderAndRepeatsTheDraw) {
    // jq and JavaScript read every JSON number as a double, exact only below
    // 2^53; the seed as they read it must repeat the draw.
    constexpr double Exact = 9007199254740992.0; // 2^53
    // No seed is given, so the tool picks one itself. Five runs make a lucky pass unlikely: a seed
    // picked evenly from all 64-bit numbers would fall below 2^53 only once in 2048 times.
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const Drawn picked = draw({});
        EXPECT_LT(picked.seedAsRead, Exact);
        // Below 2^53 a double holds an integer exactly, so the cast back must give the very digits
        // that the tool printed.
        EXPECT_EQ(static_cast<unsigned long long>(picked.seedAsRead), picked.seed);
        const Drawn again =
            draw({"--seed", std::to_string(static_cast<unsigned long long>(picked.seedAsRead))});
        EXPECT_EQ(again.seed, picked.seed);
        EXPECT_EQ(picked.teams[0].slots, again.teams[0].slots);
        EXPECT_EQ(picked.teams[1].slots, again.teams[1].slots);
        EXPECT_EQ(picked.teams[0].total, again.teams[0].total);
    }

    // Any 64-bit seed is still taken, and printed as given; one above 2^53
    // comes as a string as well, whose digits every JSON reader keeps.
    const Drawn largest = draw({"--seed", "18446744073709551615"});
    EXPECT_EQ(largest.seed, 18446744073709551615ull);
    EXPECT_EQ(largest.seedText, "18446744073709551615");
    EXPECT_EQ(draw({"--seed", "18446744073709551615"}).teams[0].slots, largest.teams[0].slots);
    struct Case {
        const char* seed;
        std::optional<std::string> text;
    };
    // 2^53 is itself exact as a double and needs no text. 2^53 + 1 is the first integer that a
    // double cannot hold, as it would be read back as 2^53, so from there on the string is added.
    const Case edges[] = {{"9007199254740992", std::nullopt}, {"9007199254740993", "9007199254740993"}};
    for (const Case& c : edges) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(draw({"--seed", c.seed}).seedText, c.text);
        // reroll reports its seed under the same rule as draw, so a repeated command works for
        // both.
        EXPECT_EQ(reroll({"--team", "3", "--slot", "1", "--seed", c.seed}).seedText, c.text);
    }

    const RunResult text = runCli({"draw"});
    EXPECT_EQ(text.exitCode, 0);
    // The match keeps iterators into text.out and no copies, so the string must outlive it.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text.out, match, std::regex("^Seed: (\\d+)\n"))) << text.out;
    // The text form prints no second spelling of the seed, so a picked one must stay below 2^53
    // here too.
    EXPECT_LT(std::stoull(match[1]), 1ull << 53);
}

// Written out in fixed notation, 1e-300 would fill the message with some 300 zeros. It has to
// appear in the short form in which it was given.
TEST(CliDraw, ATinyBudgetIsWrittenWithAFewDigits) {
    // Only player 1's budget is set. Player 2 keeps the default of 200, and the two then differ by
    // a fraction of a point.
    const RunResult run = runCli({"draw", "--p1-budget", "1e-300"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              usageError("draw", "the budgets 1e-300 points and 200 points differ by a fraction of a "
                                 "point: the players' budgets may differ by whole points only"));
}

// The upper bound is the number of slots in the loaded catalogue's teams, so this error, unlike
// most usage errors, can be worded only after loading. It still ends with status 2.
TEST(CliUsage, ATeamSizeIsRefusedWithTheLoadedCataloguesRange) {
    ScratchFolder folder;
    const std::string sc3 = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "sc3");
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::string message;
    };
    // 0, -3 and 26 fit no catalogue and get the message with the range. 20 would fit the 25 slots
    // of Star Control 3 but not the 14 here, so its message names this catalogue's slots instead.
    // A word such as "all" is answered like a number out of range.
    const Case cases[] = {
        {VELKORAN_CLI, {"draw", "--max-ships", "0"}, "\"0\" is not a team size from 1 to 14 for --max-ships"},
        {VELKORAN_CLI,
         {"draw", "--max-ships", "26"},
         "\"26\" is not a team size from 1 to 14 for --max-ships"},
        {VELKORAN_CLI,
         {"reroll", "--team", "1", "--slot", "1", "--max-ships=-3"},
         "\"-3\" is not a team size from 1 to 14 for --max-ships"},
        {VELKORAN_CLI,
         {"draw", "--max-ships", "20"},
         "--max-ships 20 is more than the 14 slots of this catalogue's teams"},
        {sc3, {"draw", "--max-ships", "0"}, "\"0\" is not a team size from 1 to 25 for --max-ships"},
        {sc3, {"draw", "--max-ships", "26"}, "\"26\" is not a team size from 1 to 25 for --max-ships"},
        {sc3, {"draw", "--max-ships", "all"}, "\"all\" is not a team size from 1 to 25 for --max-ships"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.arguments));
        const RunResult run = runCli(c.arguments, {}, c.program);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // The first argument is the command, whose help the message has to point to.
        EXPECT_EQ(run.err, usageError(c.arguments[0], c.message));
    }
    // Star Control 3's teams take 25.
    const Drawn wide = draw({"--max-ships", "25", "--max-dupes", "3"}, {}, sc3);
    // Empty slots are listed as 0, so the size counts the slots of the team and not the ships
    // drawn for it.
    EXPECT_EQ(wide.teams[0].slots.size(), 25u);
}

// Checks rules that must hold whatever is drawn, so no teams are written down here and a few
// different seeds can go through the same checks.
TEST(CliDraw, TeamsKeepBudgetDuplicatesAndSlotCount) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Drawn drawn = draw({"--seed", std::to_string(seed)});
        for (const DrawnTeam& team : drawn.teams) {
            ASSERT_EQ(team.slots.size(), 14u); // LastSlot 13 with the default catalogue
            // shipsIn leaves out the empty slots. With slots 5, 0, 7 it gives two ships, and the
            // check below then finds the 7 in the third slot, where a 0 should be.
            const std::vector<int> ships = shipsIn(team);
            // No gaps: the filled slots come first.
            EXPECT_TRUE(std::all_of(team.slots.begin() + static_cast<long>(ships.size()), team.slots.end(),
                                    [](int n) { return n == 0; }));
            // The costs come from the test's own ship table, so the total that the tool reports is
            // checked against a second source. The 0LL makes accumulate add up in long long and
            // not in int.
            const long long sum = std::accumulate(ships.begin(), ships.end(), 0LL,
                                                  [](long long s, int n) { return s + costOf(n); });
            EXPECT_EQ(team.total, sum);
            // No budget is given, so the default of 200 points applies to both players.
            EXPECT_LE(team.total, 200);
            std::vector<int> sorted = ships;
            // adjacent_find compares neighbours only, so equal numbers must first be brought
            // together. A copy is sorted because ships is still to be read in slot order.
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a duplicate";
            for (int number : ships) {
                EXPECT_GE(number, 1);
                EXPECT_LE(number, 25);
            }
        }
    }
}

TEST(CliDraw, OptionsShapeThePoolsAndTheLimits) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<int> team1; // player 1's ships, in slot order
        long long total1;
        // Rows that draw a team leave this out, which means that nothing may be written to
        // standard error.
        std::string err = ""; // why a team is empty
    };
    const std::string emptyPool1 = "Player 1's pool is empty: every ship is banned or filtered out.\n";
    // --budget sets both players' budgets, so both get a sentence. A negative budget counts as 0,
    // which is why the rows with -5 expect "0 points or less".
    const auto noShipFor = [](int budget) {
        const std::string points = std::to_string(budget) + " points or less.";
        return "No ship of player 1's pool costs " + points + " No ship of player 2's pool costs " + points +
               "\n";
    };
    // Ship 14 is the only one that costs 5 points and ship 25 the only one at 6. Three duplicates
    // make 3 x 5 = 15 points, and a limit of 2.5 is cut to 2. A limit of 20 stops at the 14 slots
    // with 70 points. A budget of 12.5 pays for two ships at 6, as a third would need 18, and
    // 29.99 counts as 29 and misses the 30-point ship.
    const Case cases[] = {
        {"costs above every ship", {"--p1-cost", "50..60"}, {}, 0, emptyPool1},
        {"costs below every ship", {"--p1-cost", "0..3"}, {}, 0, emptyPool1},
        {"the one 5-point ship", {"--p1-cost", "5..5"}, {14}, 5},
        {"up to the derived lowest", {"--p1-cost", "..5"}, {14}, 5},
        {"duplicates 3", {"--p1-cost", "5..5", "--max-dupes", "3"}, {14, 14, 14}, 15},
        {"duplicates 2.5 allow two", {"--p1-cost", "5..5", "--max-dupes", "2.5"}, {14, 14}, 10},
        {"duplicates fill all 14 slots",
         {"--p1-cost", "5..5", "--max-dupes", "20"},
         std::vector<int>(14, 14),
         70},
        {"duplicates below 1",
         {"--max-dupes", "0.5"},
         {},
         0,
         "Max duplicate ships is 0, so no ship may be drawn.\n"},
        {"negative budget as next argument", {"--budget", "-5"}, {}, 0, noShipFor(0)},
        {"negative budget after equals", {"--budget=-5"}, {}, 0, noShipFor(0)},
        {"budget just under a ship",
         {"--p1-cost", "30..30", "--budget", "29.99"},
         {},
         0,
         "No ship of player 1's pool costs 29 points or less.\n"},
        {"budget with a fraction",
         {"--p1-cost", "6..6", "--budget", "12.5", "--max-dupes", "5"},
         {25, 25},
         12},
        {"budget in exponent form",
         {"--p1-cost", "5..5", "--budget", "1e1", "--max-dupes", "5"},
         {14, 14},
         10},
        {"empty game list", {"--p1-games", ""}, {}, 0, emptyPool1},
        {"empty faction list", {"--p1-factions="}, {}, 0, emptyPool1},
        {"no Star Control 3 ships here", {"--p1-games", "sc3,p6014"}, {}, 0, emptyPool1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows leave player 1 with one ship to draw or with none, so the expected team does
        // not hang on the seed. It only keeps player 2's team the same from run to run.
        std::vector<std::string> options = {"--seed", "99"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Drawn drawn = drawSaying(options, c.err);
        EXPECT_EQ(shipsIn(drawn.teams[0]), c.team1);
        EXPECT_EQ(drawn.teams[0].total, c.total1);
    }
}

TEST(CliDraw, FiltersKeepEachPlayersTeamInsideItsPool) {
    // Ship numbers start at 1 and the table at index 0.
    const auto game = [](int n) { return std::string(DefaultShips[n - 1].game); };
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A game named twice counts once. A range with one side open, as "10.." or "..17", takes
        // the missing bound from the catalogue's own costs.
        const Drawn drawn = draw({"--seed", std::to_string(seed), "--p1-games", "sc2,sc2", "--p1-cost",
                                  "10..", "--p2-factions", "neutral", "--p2-cost", "..17"});
        const std::vector<int> team1 = shipsIn(drawn.teams[0]);
        const std::vector<int> team2 = shipsIn(drawn.teams[1]);
        // The loops below would pass without checking anything if a team were empty.
        EXPECT_FALSE(team1.empty());
        EXPECT_FALSE(team2.empty());
        for (int n : team1) {
            EXPECT_EQ(game(n), "sc2") << n;
            EXPECT_GE(costOf(n), 10) << n;
        }
        for (int n : team2) {
            EXPECT_TRUE(DefaultShips[n - 1].neutral) << n;
            EXPECT_LE(costOf(n), 17) << n;
        }
    }
}

TEST(CliDraw, TextOutputNamesTheShips) {
    // Player 1's pool holds one ship and player 2's none, so the complete text can be written
    // down. An empty team is a result here and not a failure, hence status 0.
    const RunResult run =
        runCli({"draw", "--seed", "3", "--p1-cost", "5..5", "--p2-games", "", "--name1", "Sp\xC3\xA4her"});
    EXPECT_EQ(run.exitCode, 0);
    // The match code is compared as it stands, so a change in how it is formed shows up here even
    // if the teams stay the same.
    EXPECT_EQ(run.out, "Seed: 3\n"
                       "Player 1 (Sp\xC3\xA4her): total 5\n"
                       "   1. Shofixti Scout (5)\n"
                       "Player 2 (Random Team 2): total 0\n"
                       "     (empty team)\n"
                       "Match code: VK1S-009B-73DQ-7QK\n");

    // Arguments that Qt would take for its own are the tool's values.
    const RunResult qtLike =
        runCli({"draw", "--seed", "3", "--p1-cost", "5..5", "--name1", "-platform", "--name2", "-reverse"});
    EXPECT_EQ(qtLike.exitCode, 0);
    EXPECT_EQ(qtLike.err, "");
    // The names must reach the output, and player 1's total shows that the options before them
    // were still applied.
    EXPECT_NE(qtLike.out.find("Player 1 (-platform): total 5\n"), std::string::npos) << qtLike.out;
    EXPECT_NE(qtLike.out.find("Player 2 (-reverse): total "), std::string::npos) << qtLike.out;
}

std::string teamFileName(const std::string& folder, const std::string& name) {
    // The extension is added as text. replace_extension would take the end of a name such as "Team
    // 1.5" for an extension and cut it off.
    return (fs::path(folder) / (name + ".mle")).string();
}

// The 14 slot bytes a team file must hold for a team's slots.
std::string expectedSlotBytes(const DrawnTeam& team) {
    std::string bytes;
    // Ships are stored counting from 0 and an empty slot as FF: ship 1 becomes 00, ship 14 becomes
    // 0D.
    for (int number : team.slots)
        bytes += static_cast<char>(number == 0 ? 0xFF : number - 1);
    return bytes;
}

TEST(CliSave, WritesBothTeamFilesIntoTheFolder) {
    ScratchFolder folder;
    const std::string teams = folder / "teams";
    // A folder named by --folder must exist, as the save refuses a missing one.
    fs::create_directory(teams);
    const Drawn drawn = draw({"--seed", "5", "--save", "--folder", teams});
    const std::string file1 = teamFileName(teams, "Random Team 1");
    const std::string file2 = teamFileName(teams, "Random Team 2");
    // saved is the inside of the JSON list as printed, with the quotes and the comma, so the order
    // of the files is checked too.
    EXPECT_EQ(drawn.saved, "\"" + file1 + "\",\"" + file2 + "\"");
    EXPECT_EQ(drawn.message, "Both teams saved.");
    const std::string bytes1 = readFile(file1);
    const std::string bytes2 = readFile(file2);
    // 14 slot bytes and a name field of 55 bytes make 69. The size is checked first because
    // substr(14) throws on a shorter file.
    ASSERT_EQ(bytes1.size(), 69u);
    ASSERT_EQ(bytes2.size(), 69u);
    EXPECT_EQ(bytes1.substr(0, 14), expectedSlotBytes(drawn.teams[0]));
    EXPECT_EQ(bytes2.substr(0, 14), expectedSlotBytes(drawn.teams[1]));
    // "Random Team 1" has 13 characters, and 42 zero bytes fill up the 55 of the name field.
    EXPECT_EQ(bytes1.substr(14), std::string("Random Team 1") + std::string(42, '\0'));
    EXPECT_EQ(bytes2.substr(14), std::string("Random Team 2") + std::string(42, '\0'));

    // Saved again, both files replace the ones just written.
    const RunResult text = runCli({"draw", "--seed", "5", "--save", "--folder", teams});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.err, "");
    const std::string tail =
        "Saved: " + file1 + " (replaced)\nSaved: " + file2 + " (replaced)\nBoth teams saved.\n";
    // Keeps the subtraction in the next line from wrapping around if the output is too short.
    ASSERT_GE(text.out.size(), tail.size());
    EXPECT_EQ(text.out.substr(text.out.size() - tail.size()), tail);
}

TEST(CliSave, ASavedPathThatIsNotUtf8KeepsItsBytesInTheJson) {
    ScratchFolder folder;
    // The name is written in two pieces because "c" is a hex digit and would otherwise become part
    // of the \xE4 escape.
    const std::string teams = folder / "Fl\xE4"
                                       "che";
    fs::create_directory(teams);
    const Drawn drawn = draw({"--seed", "5", "--save", "--folder", teams});
    EXPECT_EQ(drawn.message, "Both teams saved.");
    // Each byte outside UTF-8 is the four characters \xHH.
    const std::string escaped = folder / "Fl\\xe4che";
    EXPECT_EQ(drawn.saved, "\"" + teamFileName(escaped, "Random Team 1") + "\",\"" +
                               teamFileName(escaped, "Random Team 2") + "\"");
    // The file is read by its real byte path. The escaped path exists only in the output, and no
    // folder of that name is made.
    EXPECT_EQ(readFile(teamFileName(teams, "Random Team 1")).size(), 69u);
}

TEST(CliSave, AnEmptyTeamIsSavedAndSaidOnStderr) {
    // The save command neither asks nor refuses: the empty team is written,
    // stderr says why it is empty and that it was saved so, and the exit
    // status is 0.
    ScratchFolder folder;
    // An equals sign with nothing after it gives an empty list of games, which lets no ship into
    // player 1's pool.
    const RunResult run = runCli({"draw", "--seed", "5", "--p1-games=", "--save", "--folder", folder.path()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "Player 1's pool is empty: every ship is banned or filtered out.\nTeam 1 was saved empty.\n");
    EXPECT_NE(run.out.find("     (empty team)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Both teams saved.\n"), std::string::npos) << run.out;
    const std::string empty = readFile(teamFileName(folder.path(), "Random Team 1"));
    ASSERT_EQ(empty.size(), 69u);
    // An empty slot is FF, so a team without ships is fourteen of them, in a file of the usual
    // size.
    EXPECT_EQ(empty.substr(0, 14), std::string(14, '\xFF'));
    EXPECT_EQ(readFile(teamFileName(folder.path(), "Random Team 2")).size(), 69u);

    // A limit of 0 empties both teams for one shared reason, so the reason is given once and the
    // notice speaks of both teams.
    const RunResult both =
        runCli({"draw", "--seed", "5", "--max-dupes", "0", "--save", "--folder", folder.path()});
    EXPECT_EQ(both.exitCode, 0);
    EXPECT_EQ(both.err, "Max duplicate ships is 0, so no ship may be drawn.\nBoth teams were saved empty.\n");
}

TEST(CliSave, LongAndOddNamesAreCutAndKeptAsBytes) {
    ScratchFolder folder;
    // 59 characters, of which the file name keeps 55, so the whole of "TAIL" must be gone.
    const std::string long1 = std::string(55, 'x') + "TAIL";
    // Sixty characters of two bytes each. The file name is cut after 55 characters: a cut after 55
    // bytes would fall in the middle of the 28th character and leave a broken name.
    std::string umlauts;
    for (int i = 0; i < 60; ++i)
        umlauts += "\xC3\xA4";
    const Drawn drawn =
        draw({"--seed", "5", "--save", "--folder", folder.path(), "--name1", long1, "--name2", umlauts});
    EXPECT_EQ(drawn.message, "Both teams saved.");
    const std::string file1 = teamFileName(folder.path(), std::string(55, 'x'));
    EXPECT_EQ(readFile(file1).size(), 69u);
    // The field is 55 bytes wide, but only 30 of them carry the name and zeros fill the other 25.
    EXPECT_EQ(readFile(file1).substr(14), std::string(30, 'x') + std::string(25, '\0'));
    // 55 characters of two bytes each name the file; the file's name field
    // holds the 30 bytes that the game shows, 15 whole characters.
    const std::string file2 = teamFileName(folder.path(), umlauts.substr(0, 110));
    const std::string bytes2 = readFile(file2);
    ASSERT_EQ(bytes2.size(), 69u);
    EXPECT_EQ(bytes2.substr(14), umlauts.substr(0, 30) + std::string(25, '\0'));
}

TEST(CliSave, NamesThatAreNotUtf8AreRefusedBeforeAnythingIsWritten) {
    // The game shows a name only up to its first bad byte, and a file named
    // by such bytes is not the file that the output would name.
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string message;
    };
    // E4 needs continuation bytes and meets an "h". C3 at the end lacks its second byte. C0 AF
    // spells "/" in two bytes, which UTF-8 forbids, since it would get past a check that looks for
    // the plain slash. In the message a replacement character stands for each bad byte, so the
    // last row shows two.
    const Case cases[] = {
        {"a Latin-1 byte",
         {"--name1", "Sp\xE4her"},
         "\"Sp\xEF\xBF\xBDher\" for --name1 is not valid UTF-8 text"},
        {"a character cut short",
         {"--name2=Team \xC3"},
         "\"Team \xEF\xBF\xBD\" for --name2 is not valid UTF-8 text"},
        {"an overlong slash",
         {"--name2", "a\xC0\xAF"},
         "\"a\xEF\xBF\xBD\xEF\xBF\xBD\" for --name2 is not valid UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        std::vector<std::string> arguments = {"draw", "--json", "--save", "--folder", folder.path()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "velkoran-cli: " + c.message + "\nTry 'velkoran-cli draw --help' for more information.\n");
        // An empty folder shows that the names are checked before the first file is opened, even
        // though team 1's name is fine in two of the rows.
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
}

TEST(CliSave, RefusalsAndFailuresPrintTheBoxTextAndExitWithOne) {
    struct Case {
        const char* name;
        // A leading "@" stands for the row's scratch folder, whose path is known only inside the
        // loop. The "@/" in err is replaced in the same way.
        std::vector<std::string> options;
        std::string err;
        std::vector<std::string> written;  // names of the files that must exist afterwards
        std::vector<std::string> readOnly; // team files made read-only beforehand
    };
    // Names and folders are checked before the first write, so those rows leave no new file. The
    // files themselves are written in order: if team 1 is refused, team 2 is not tried, and if
    // team 2 is refused, team 1's file stays and the message says where it is.
    const Case cases[] = {
        {"forbidden character in name 2",
         {"--name2", "a/b"},
         "Invalid filename: \"Random Team 1.mle\" and/or \"a/b.mle\"\n",
         {},
         {}},
        {"empty name 1", {"--name1="}, "Invalid filename: \".mle\" and/or \"Random Team 2.mle\"\n", {}, {}},
        {"one name for both teams",
         {"--name1", "Same", "--name2", "Same"},
         "Both teams would be saved as \"Same.mle\", and team 2 would replace team 1. Please give the teams "
         "different names.\n",
         {},
         {}},
        // A folder's fault is the first line, not the box's "Invalid
        // filename." that says nothing of it.
        {"folder that does not exist",
         {"--folder", "@/missing"},
         "The folder \"@/missing\" does not exist.\n",
         {},
         {}},
        {"folder inside a missing one",
         {"--folder", "@/missing/teams"},
         "The folder \"@/missing\" does not exist.\n",
         {},
         {}},
        {"folder that is a file",
         {"--folder", "@/Random Team 1.mle"},
         "\"@/Random Team 1.mle\" is a file, not a folder.\n",
         {},
         {"Random Team 1"}},
        {"empty folder", {"--folder", ""}, "No saving folder is set.\n", {}, {}},
        {"team 1 read-only",
         {},
         "File access denied.\nCould not write \"@/Random Team 1.mle\": Permission denied.\n",
         {},
         {"Random Team 1"}},
        {"team 2 read-only",
         {},
         "File access denied.\nCould not write \"@/Random Team 2.mle\": Permission denied.\n"
         "Team 1 was saved as \"@/Random Team 1.mle\".\n",
         {"Random Team 1"},
         {"Random Team 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string target = folder.path();
        std::vector<std::string> options = {"draw", "--json", "--seed", "8", "--save"};
        // Rows without a --folder of their own get the scratch folder. Left out, the save would go
        // to the game folder detected for the user who runs the tests.
        bool folderGiven = false;
        for (const std::string& option : c.options) {
            const std::string expanded = option.rfind("@", 0) == 0 ? target + option.substr(1) : option;
            folderGiven = folderGiven || option == "--folder";
            options.push_back(expanded);
        }
        if (!folderGiven) {
            options.push_back("--folder");
            options.push_back(target);
        }
        // The files are written before they are made read-only, with a content that no team file
        // has, so that an overwritten one can be told from one left alone.
        for (const std::string& name : c.readOnly) {
            writeFile(teamFileName(target, name), "old");
            // The refusal rests on the permission bits, which the system does not apply to root,
            // so the read-only rows need an ordinary user.
            fs::permissions(teamFileName(target, name),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }

        const RunResult run = runCli(options);
        EXPECT_EQ(run.exitCode, 1);
        std::string err = "velkoran-cli: " + c.err;
        // Only the "@" is replaced and the slash stays. The search goes on behind the inserted
        // path, so an "@/" inside the path itself is not replaced again.
        for (std::size_t at = err.find("@/"); at != std::string::npos;
             at = err.find("@/", at + target.size()))
            err.replace(at, 1, target);
        EXPECT_EQ(run.err, err);
        // The teams are printed all the same, with the files written before
        // the failure and no success message.
        const Drawn drawn = parseDraw(run.out);
        // The list is in the JSON even when it is empty, so a script can tell a save that wrote
        // nothing from a draw without --save.
        EXPECT_TRUE(drawn.hasSaved);
        EXPECT_EQ(drawn.message, "");
        std::string saved;
        for (const std::string& name : c.written)
            saved += (saved.empty() ? "\"" : ",\"") + teamFileName(target, name) + "\"";
        EXPECT_EQ(drawn.saved, saved);
        for (const std::string& name : c.written)
            EXPECT_EQ(readFile(teamFileName(target, name)).size(), 69u);
        for (const std::string& name : c.readOnly)
            EXPECT_EQ(readFile(teamFileName(target, name)), "old") << "a refused file is left as it was";
        // Nothing else was written (the folder holds only the read-only files
        // and those written).
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
            ++entries;
        // The two lists name different files in each row, so their sizes add up to what the folder
        // may hold.
        EXPECT_EQ(entries, c.written.size() + c.readOnly.size());
    }
}

TEST(CliSave, DefaultFolderIsTheDetectedOne) {
    // The games' folders as the game finds them on this system: ~/.uqm, or
    // $UQM_CONFIG_DIR where it is set. APPDATA, which another program may
    // have left, is not looked at.
    ScratchFolder home;
    fs::create_directories(home / ".uqm/teams");
    ScratchFolder appData;
    // A complete teams folder stands ready here, so the tool would have a place to save into if it
    // did look at APPDATA.
    fs::create_directories(appData / "uqmhd/teams");
    ScratchFolder config;
    const std::string homeTeams = home / ".uqm/teams";
    // UQM_CONFIG_DIR names the game's folder itself, so the files go into its teams folder with no
    // .uqm between. That folder is not made here, as the save has to do it.
    const std::string configTeams = config / "teams";
    struct Case {
        const char* what;
        Environment environment;
        std::string teams;
        const char* replaced; // what the "Saved:" lines add: the files of an earlier row are replaced
    };
    // The rows share one home folder and must keep this order: the second finds the files of the
    // first and reports them as replaced. The third saves elsewhere and starts afresh.
    const Case cases[] = {
        {"the home folder", {{"HOME", home.path()}}, homeTeams, ""},
        {"APPDATA is ignored", {{"HOME", home.path()}, {"APPDATA", appData.path()}}, homeTeams, " (replaced)"},
        {"UQM_CONFIG_DIR, whose teams folder the save makes",
         {{"HOME", home.path()}, {"UQM_CONFIG_DIR", config.path()}},
         configTeams,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult run = runCli({"draw", "--seed", "1", "--save"}, c.environment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // The reported paths have one separator between folder and file.
        const std::string file1 = c.teams + "/Random Team 1.mle", file2 = c.teams + "/Random Team 2.mle";
        const std::string tail = "Saved: " + file1 + c.replaced + "\nSaved: " + file2 + c.replaced +
                                 "\nBoth teams saved.\n";
        ASSERT_GE(run.out.size(), tail.size());
        EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
        EXPECT_EQ(readFile(file1).size(), 69u);
        EXPECT_EQ(readFile(file2).size(), 69u);
    }
    // Checked after the loop, so that it covers the saves of all the rows.
    EXPECT_TRUE(fs::is_empty(appData / "uqmhd/teams"));

    // A game folder without its "teams" folder (the game has not run since
    // it was installed) gets one.
    ScratchFolder bare;
    fs::create_directories(bare / ".uqm");
    // Making the missing folder is limited to the detected one. A missing folder named by --folder
    // is refused.
    const Drawn drawn = draw({"--seed", "1", "--save"}, {{"HOME", bare.path()}});
    EXPECT_EQ(drawn.message, "Both teams saved.");
    EXPECT_EQ(readFile(bare / ".uqm/teams/Random Team 1.mle").size(), 69u);
}

TEST(CliSave, StarControl3TeamsGoIntoFleetFilesBesideTheProgram) {
    ScratchFolder folder;
    const std::string program = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "sc3");
    // Star Control 3 fleets are saved into the teams folder beside the copied program, with no
    // --folder needed.
    fs::create_directory(folder / "teams");
    // Game folders under the home are never looked at with Star Control 3.
    ScratchFolder home;
    fs::create_directories(home / ".uqm/teams");
    // With up to three of a ship allowed, the counts in the files can go above 1, which a test
    // limited to single ships would not show.
    const Drawn drawn = draw({"--seed", "4", "--save", "--max-dupes", "3"}, {{"HOME", home.path()}}, program);
    ASSERT_EQ(drawn.teams[0].slots.size(), 25u);
    // The file names are numbered and do not come from the team names, which stand only inside the
    // files.
    const std::string fleet1 = folder / "teams/FLEET000.SAV";
    const std::string fleet2 = folder / "teams/FLEET001.SAV";
    EXPECT_EQ(drawn.saved, "\"" + fleet1 + "\",\"" + fleet2 + "\"");
    for (int player = 0; player < 2; ++player) {
        const std::string bytes = readFile(player == 0 ? fleet1 : fleet2);
        // 32 bytes for the name and two for each of the 25 ships make 82.
        ASSERT_EQ(bytes.size(), 82u);
        // 31 name bytes and a 0 byte, then the counts.
        EXPECT_EQ(bytes.substr(0, 32), "Random Team " + std::to_string(player + 1) + std::string(19, '\0'));
        // This format keeps counts per ship and not an order of slots. Ship n has its count at 32
        // + 2 * (n - 1) and a zero byte after it: ship 1 at 32 and 33, ship 25 at 80 and 81.
        for (int number = 1; number <= 25; ++number) {
            const auto count =
                std::count(drawn.teams[player].slots.begin(), drawn.teams[player].slots.end(), number);
            // char may be signed, so the byte is made unsigned before it is compared with a count.
            EXPECT_EQ(static_cast<unsigned char>(bytes[32 + 2 * (number - 1)]), count) << number;
            EXPECT_EQ(bytes[33 + 2 * (number - 1)], 0);
        }
    }
    EXPECT_TRUE(fs::is_empty(home / ".uqm/teams"));
}

TEST(CliSave, Project6014ShipsFollowTheirGameBoxAndTheirGameFolder) {
    ScratchFolder folder;
    const std::string program = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "p6014");
    ScratchFolder home;
    fs::create_directories(home / ".uqm/teams");
    // Both games' folders are there, so the choice between them has to come from the catalogue.
    fs::create_directories(home / ".uqmmod/teams");
    const Drawn drawn = draw({"--seed", "2", "--p1-games", "p6014", "--p2-games", "sc1,sc2", "--save"},
                             {{"HOME", home.path()}}, program);
    const std::vector<int> team1 = shipsIn(drawn.teams[0]);
    const std::vector<int> team2 = shipsIn(drawn.teams[1]);
    // Five Project 6014 ships, with 4 to 24 points each, all fit the budget.
    EXPECT_EQ(team1.size(), 5u);
    // The Project 6014 ships follow the 25 standard ones in this catalogue, as numbers 26 to 30.
    for (int n : team1)
        EXPECT_TRUE(n >= 26 && n <= 30) << n;
    // Without this an empty team 2 would pass the loop below unchecked.
    EXPECT_FALSE(team2.empty());
    for (int n : team2)
        EXPECT_TRUE(n >= 1 && n <= 25) << n;
    // With Project 6014 ships its folder wins over The Ur-Quan Masters'.
    const std::string file1 = home / ".uqmmod/teams/Random Team 1.mle";
    // Ships above 25 follow the same rule of number less one, so ship 26 is stored as 19 hex.
    EXPECT_EQ(readFile(file1).substr(0, 14), expectedSlotBytes(drawn.teams[0]));
    EXPECT_TRUE(fs::is_empty(home / ".uqm/teams"));
}

// The nullopt takes the variable out of the tool's environment altogether, which is not the same
// as setting it to an empty text.
TEST(CliRun, KeepsQtDiagnosticsOffStderr) {
    // Without a runtime folder Qt warns on stderr; the tool must not pass
    // that on, and must find the offscreen platform with no display set.
    const RunResult run = runCli({"check"}, {{"XDG_RUNTIME_DIR", std::nullopt}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

TEST(CliRun, OutputThatCannotBeWrittenIsAFailure) {
    // /dev/full is a Linux device that can be opened like a file but fails on writing as a full
    // disk does.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    // Help and version texts are covered as well as results, since a script that stores them must
    // also learn that nothing arrived.
    const std::vector<std::string> runs[] = {
        {"check", "--json"}, {"draw", "--seed", "1"}, {"--help"}, {"draw", "--help"}, {"--version"},
    };
    for (const std::vector<std::string>& arguments : runs) {
        SCOPED_TRACE(shown(arguments));
        const RunResult run = runCli(arguments, {}, VELKORAN_CLI, "/dev/full");
        // The command line was right and only the writing failed, so the status is 1 and not 2.
        // Short output may wait in a buffer until the end of the run, so success can be reported
        // only after it has been flushed.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "velkoran-cli: cannot write to standard output\n");
    }
}

} // namespace
} // namespace velkoran::clitest
