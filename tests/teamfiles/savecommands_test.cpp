// The save commands on every system: what is refused before anything is
// written, and which files a save writes.

#include "teamfiles/savecommands.h"

#include "support/scratchfolder.h"
#include "savetests.h"

#include "common/errorbox.h"
#include "teamfiles/teamfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace savetests;

using velkoran::testing::ScratchFolder;

TEST(SaveCommands, BothTeamsAreWrittenInOrder) {
    ScratchFolder folder;
    const Team team1 = sampleTeam(1), team2 = sampleTeam(9);
    const SaveOutcome outcome = saveBothTeams(team1, "Random Team 1", team2, "Random Team 2", standardIn(folder.path()));
    EXPECT_EQ(describe(outcome), "Saved: Both teams saved.");
    EXPECT_EQ(outcome.written, (std::vector<std::string>{folder / "Random Team 1.mle", folder / "Random Team 2.mle"}));
    EXPECT_EQ(readFile(folder / "Random Team 1.mle"), teamFileBytes(team1, "Random Team 1"));
    EXPECT_EQ(readFile(folder / "Random Team 2.mle"), teamFileBytes(team2, "Random Team 2"));

    // Star Control 3: FLEET000 and FLEET001.
    const SaveOutcome fleets = saveBothTeams(team1, "One", team2, "Two", sc3In(folder.path()));
    EXPECT_EQ(describe(fleets), "Saved: Both teams saved.");
    EXPECT_EQ(readFile(folder / "FLEET000.SAV"), fleetFileBytes(team1, 24, "One"));
    EXPECT_EQ(readFile(folder / "FLEET001.SAV"), fleetFileBytes(team2, 24, "Two"));
}

TEST(SaveCommands, HiddenAndRepeatedNamesAreFineForFleetFiles) {
    // Fleet files have fixed names: neither a leading dot nor the same name
    // twice touches the file names.
    ScratchFolder folder;
    const SaveOutcome both = saveBothTeams(sampleTeam(1), ".x", sampleTeam(2), ".x", sc3In(folder.path()));
    EXPECT_EQ(describe(both), "Saved: Both teams saved.");
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"FLEET000.SAV", "FLEET001.SAV"}));
    EXPECT_EQ(describe(saveOneTeam(Player::Two, Team{}, "..", sc3In(folder.path()))), "Saved: Team 2 saved.");

    // One team alone is refused in the standard layout all the same.
    ScratchFolder standard;
    EXPECT_EQ(
        describe(saveOneTeam(Player::One, Team{}, ".hidden", standardIn(standard.path()))),
        "Refused: The game does not list \".hidden.mle\": a file whose name begins with \".\" is hidden. "
        "Please choose a team name that does not begin with \".\".");
    EXPECT_TRUE(entriesOf(standard.path()).empty());
}

TEST(SaveCommands, RefusedNamesWriteNothing) {
    struct Case {
        const char* what;
        bool both;
        std::string name1, name2;
        std::string message;
    };
    const Case cases[] = {
        {"forbidden character", false, "a?b", "", "Invalid filename: \"a?b.mle\""},
        {"empty name", false, "", "", "Invalid filename: \".mle\""},
        {"both: second empty", true, "Random Team 1", "", "Invalid filename: \"Random Team 1.mle\" and/or \".mle\""},
        {"both: first refused", true, "x|y", "Random Team 2",
         "Invalid filename: \"x|y.mle\" and/or \"Random Team 2.mle\""},
        {"both: both refused", true, "a/b", "c\\d", "Invalid filename: \"a/b.mle\" and/or \"c\\d.mle\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const SaveOutcome outcome = c.both
            ? saveBothTeams(Team{}, c.name1, Team{}, c.name2, standardIn(folder.path()))
            : saveOneTeam(Player::One, Team{}, c.name1, standardIn(folder.path()));
        EXPECT_EQ(describe(outcome), "Refused: " + c.message);
        EXPECT_TRUE(outcome.written.empty());
        EXPECT_TRUE(entriesOf(folder.path()).empty());
    }
    // In the Star Control 3 layout only an empty name is refused, and its
    // message still names a team file.
    ScratchFolder folder;
    EXPECT_EQ(describe(saveOneTeam(Player::Two, Team{}, "", sc3In(folder.path()))), "Refused: Invalid filename: \".mle\"");
    EXPECT_TRUE(entriesOf(folder.path()).empty());
}

TEST(SaveCommands, FleetTeamsWithShipNumbersAboveTwentyFiveAreRefusedBeforeWriting) {
    Team tooHigh{};
    tooHigh[0] = 1;
    tooHigh[24] = 26;
    const std::string message =
        " cannot be saved as a Star Control 3 fleet file: it holds ship number 26, and a fleet file counts ship "
        "numbers 1 to 25 only";
    ScratchFolder folder;
    EXPECT_EQ(describe(saveOneTeam(Player::Two, tooHigh, "x", sc3In(folder.path()))), "Failed: Team 2" + message);
    EXPECT_EQ(errorBoxText("Team 2" + message).back(), '.');
    // Both teams are checked before either file is written.
    const SaveOutcome both = saveBothTeams(Team{}, "ok", tooHigh, "bad", sc3In(folder.path()));
    EXPECT_EQ(describe(both), "Failed: Team 2" + message);
    EXPECT_TRUE(both.written.empty());
    EXPECT_TRUE(entriesOf(folder.path()).empty());
    // The standard layout stores any ship number.
    EXPECT_EQ(describe(saveOneTeam(Player::One, tooHigh, "x", standardIn(folder.path()))), "Saved: Team 1 saved.");
}

} // namespace
} // namespace velkoran
