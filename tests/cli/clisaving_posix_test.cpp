// velkoran-cli's saves as a user meets them: a file that replaced an earlier
// one says so, a single save never replaces the other team's file, the
// folder that no game lists is named, the advice names --folder, and a file
// that is no ship list says why it holds no ships.

#include "clidraw.h"
#include "clirun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velkoran::clitest {
namespace {

namespace fs = std::filesystem;

// Only team 2's file exists before the first run, so that run must mark team 2 alone as replaced.
// The second run finds both files and must mark both.
TEST(CliSave, TheSavedLineSaysWhenAFileWasReplaced) {
    ScratchFolder folder;
    const std::string teams = folder.makeFolder("teams");
    const std::string file1 = teams + "/Random Team 1.mle", file2 = teams + "/Random Team 2.mle";
    writeFile(file2, "earlier");
    const RunResult first = runCli({"draw", "--seed", "5", "--save", "--folder", teams});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The line break right after file1 is part of the expectation: it proves that team 1's line
    // carries no "(replaced)".
    EXPECT_NE(first.out.find("Saved: " + file1 + "\nSaved: " + file2 + " (replaced)\nBoth teams saved.\n"),
              std::string::npos)
        << first.out;
    const RunResult again = runCli({"draw", "--seed", "5", "--save", "--folder", teams});
    EXPECT_NE(again.out.find("Saved: " + file1 + " (replaced)\nSaved: " + file2 + " (replaced)\n"),
              std::string::npos)
        << again.out;
}

// The draw first saves team 1 as "Same.mle" and yields the code. Saving team 2 alone from that
// code under the same name must then fail, although team 1 is not being saved in that run.
TEST(CliSave, OneTeamIsNeverSavedUnderTheOtherTeamsName) {
    ScratchFolder folder;
    const std::string teams = folder.makeFolder("teams");
    const Drawn drawn = draw({"--seed", "12", "--save", "--folder", teams, "--name1", "Same", "--name2", "Other"});
    ASSERT_TRUE(drawn.code.has_value());
    // Kept to show below that the refused run left the file's bytes as they were.
    const std::string before = readFile(teams + "/Same.mle");
    const RunResult run = runCli({"match", *drawn.code, "--only", "2", "--save", "--folder", teams, "--name1",
                                  "Same", "--name2", "Same"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "velkoran-cli: Team 2 would be saved as \"Same.mle\", the file of team 1's name, and "
                       "would replace team 1. Please give the teams different names.\n");
    EXPECT_EQ(readFile(teams + "/Same.mle"), before);
}

// Exit code 2 marks a usage error, against 1 for a save that is refused later. The empty output
// and the empty folder show that the name is checked before a draw is printed or a file is
// written.
TEST(CliSave, ANameThatNoFileMayHoldIsAUsageError) {
    ScratchFolder folder;
    const std::string teams = folder.makeFolder("teams");
    const RunResult run = runCli({"draw", "--save", "--folder", teams, "--name1", "Line\nbreak"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Team 1's name holds a line break, which no team name may hold."), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(fs::is_empty(teams));
}

// The program is copied beside a "teams" folder, and runCli gives it an empty HOME. With no game
// folder to find, the save still succeeds with exit code 0, goes to that "teams" folder and puts
// the notice on standard error.
TEST(CliSave, WithoutAGameFolderTheToolSaysWhereTheTeamsGoAndThatTheGameWillNotListThem) {
    ScratchFolder folder;
    const std::string program = copyProgram(folder, programFolder());
    const std::string teams = folder.makeFolder("teams");
    const RunResult run = runCli({"draw", "--seed", "3", "--save"}, {}, program);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "No game folder found: the game lists only its own teams folder. The teams are saved in \"" +
                           teams +
                           "\", where the game does not list them. Start the game once, or choose its teams "
                           "folder with --folder.\n");
    EXPECT_NE(run.out.find("Saved: " + teams + "/Random Team 1.mle\n"), std::string::npos) << run.out;
    // A folder given, or a game's folder found, gets no notice.
    EXPECT_EQ(runCli({"draw", "--seed", "3", "--save", "--folder", teams}, {}, program).err, "");
    // An empty ".uqm" in HOME is enough to count as a game's folder, so the same command prints no
    // notice.
    ScratchFolder home;
    fs::create_directories(home / ".uqm");
    EXPECT_EQ(runCli({"draw", "--seed", "3", "--save"}, {{"HOME", home.path()}}, program).err, "");
}

// HOME holds a ".uqm/teams" folder, but the draw takes player 1's ships from p6014. The save into
// the detected folder must fail as a whole and leave it empty.
TEST(CliSave, ProjectShipsRefusedByTheDetectedFolderAreToldToGoWithFolder) {
    ScratchFolder folder;
    const std::string program = copyProgram(folder, fs::path(VELKORAN_TEST_DATA) / "p6014");
    ScratchFolder home;
    fs::create_directories(home / ".uqm/teams");
    const RunResult run = runCli({"draw", "--seed", "2", "--p1-games", "p6014", "--save"},
                                 {{"HOME", home.path()}}, program);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Start Project 6014 once, so that its folder exists, or choose a folder with --folder."),
              std::string::npos)
        << run.err;
    // The advice has to fit a command line, so it must not tell the user to untick something.
    EXPECT_EQ(run.err.find("untick"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(home / ".uqm/teams"));
}

// Such a file is not an error for check: it exits with 0 and gives the reason on standard output.
TEST(CliCheck, AFileThatIsNoShipListSaysWhyItHoldsNoShips) {
    ScratchFolder folder;
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // The explicit length 7 keeps the bytes after the first NUL, which a string built from the
    // bare literal would lose.
    const Case cases[] = {
        {"binary junk", std::string("\x89PNG\0\0\x01", 7),
         "it ends at a NUL byte in its first line: not a text ship list."},
        {"a header line", "index;name;cost;picture;game;alliance;hierarchy;neutral;newalliance\n",
         "it has a header line and no ship lines."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder / "list.csv";
        writeFile(file, c.bytes);
        const RunResult run = runCli({"check", file});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "Catalogue: " + file + "\n\"" + file + "\" holds no ships: " + c.reason + "\n");
        EXPECT_EQ(run.out.find("10000"), std::string::npos);
    }
}

} // namespace
} // namespace velkoran::clitest
