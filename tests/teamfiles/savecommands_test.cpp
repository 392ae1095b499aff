// The save commands on every system: what is refused before anything is
// written, and which files a save writes.

#include "teamfiles/savecommands.h"

#include "savetests.h"
#include "support/scratchfolder.h"

#include "common/errorbox.h"
#include "teamfiles/fileio.h"
#include "teamfiles/teamfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace savetests;

using velkoran::testing::ScratchFolder;

// Saves two teams in both layouts into one folder. The bytes on disk are compared with what
// teamFileBytes and fleetFileBytes build from each team and its own name, so a mix-up of names
// between the files shows up as well as a failed write.
TEST(SaveCommands, BothTeamsAreWrittenInOrder) {
    ScratchFolder folder;
    const Team team1 = sampleTeam(1), team2 = sampleTeam(9);
    const SaveOutcome outcome =
        saveBothTeams(team1, "Random Team 1", team2, "Random Team 2", standardIn(folder.path()));
    EXPECT_EQ(describe(outcome), "Saved: Both teams saved.");
    // The vector comparison depends on order: team 1's path has to come first. The names in this
    // list are full paths, each the team name with ".mle" added.
    EXPECT_EQ(outcome.written,
              (std::vector<std::string>{folder / "Random Team 1.mle", folder / "Random Team 2.mle"}));
    EXPECT_EQ(readFile(folder / "Random Team 1.mle"), teamFileBytes(team1, "Random Team 1"));
    EXPECT_EQ(readFile(folder / "Random Team 2.mle"), teamFileBytes(team2, "Random Team 2"));

    // Star Control 3: FLEET000 and FLEET001.
    const SaveOutcome fleets = saveBothTeams(team1, "One", team2, "Two", sc3In(folder.path()));
    // The second save goes into the folder that already holds the two .mle files. The team names
    // "One" and "Two" end up inside the fleet files and have no part in the file names.
    EXPECT_EQ(describe(fleets), "Saved: Both teams saved.");
    EXPECT_EQ(readFile(folder / "FLEET000.SAV"), fleetFileBytes(team1, 24, "One"));
    EXPECT_EQ(readFile(folder / "FLEET001.SAV"), fleetFileBytes(team2, 24, "Two"));
}

// The name ".x" for both teams would meet two refusals in the standard layout, one for the leading
// dot and one for the repeated name. Fleet files avoid both, because the player alone decides
// between FLEET000.SAV and FLEET001.SAV.
TEST(SaveCommands, HiddenAndRepeatedNamesAreFineForFleetFiles) {
    // Fleet files have fixed names: neither a leading dot nor the same name
    // twice touches the file names.
    ScratchFolder folder;
    const SaveOutcome both = saveBothTeams(sampleTeam(1), ".x", sampleTeam(2), ".x", sc3In(folder.path()));
    EXPECT_EQ(describe(both), "Saved: Both teams saved.");
    // Comparing the whole set of entries also proves that no temporary file stayed behind and that
    // no ".x.mle" was made beside the fleet files.
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"FLEET000.SAV", "FLEET001.SAV"}));
    // Two dots are taken as a plain team name here. The save writes FLEET001.SAV again over the
    // one from the save before, and an earlier file is no reason to refuse.
    EXPECT_EQ(describe(saveOneTeam(Player::Two, Team{}, "..", sc3In(folder.path()))), "Saved: Team 2 saved.");

    // One team alone is refused in the standard layout all the same.
    ScratchFolder standard;
    // The message quotes the file name, ".hidden.mle", and not the bare team name, since it is the
    // file that the game would not list.
    EXPECT_EQ(
        describe(saveOneTeam(Player::One, Team{}, ".hidden", standardIn(standard.path()))),
        "Refused: The game does not list \".hidden.mle\": a file whose name begins with \".\" is hidden. "
        "Please choose a team name that does not begin with \".\".");
    // A refusal comes before the first write, so the fresh folder has to be as empty as it was
    // made.
    EXPECT_TRUE(entriesOf(standard.path()).empty());
}

// Each row is one refusal by name. The teams are empty Team{} values throughout, so nothing but
// the name can be the cause.
TEST(SaveCommands, RefusedNamesWriteNothing) {
    // With `both` false, name2 is not passed to the save at all; those rows leave it empty.
    struct Case {
        const char* what;
        bool both;
        std::string name1, name2;
        std::string message;
    };
    // When both teams are saved, the message names both files with "and/or", whichever of them is
    // at fault. With "Random Team 1" and "", the first name is valid, yet the text reads "Random
    // Team 1.mle" and/or ".mle". An empty name shows up as the bare extension.
    const Case cases[] = {
        {"forbidden character", false, "a?b", "", "Invalid filename: \"a?b.mle\""},
        {"empty name", false, "", "", "Invalid filename: \".mle\""},
        {"both: second empty", true, "Random Team 1", "",
         "Invalid filename: \"Random Team 1.mle\" and/or \".mle\""},
        {"both: first refused", true, "x|y", "Random Team 2",
         "Invalid filename: \"x|y.mle\" and/or \"Random Team 2.mle\""},
        {"both: both refused", true, "a/b", "c\\d", "Invalid filename: \"a/b.mle\" and/or \"c\\d.mle\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps the emptiness check below about this row alone.
        ScratchFolder folder;
        // Rows for one team go through saveOneTeam as Player::One without a name for the other
        // team, so the comparison of the two names plays no part in them.
        const SaveOutcome outcome =
            c.both ? saveBothTeams(Team{}, c.name1, Team{}, c.name2, standardIn(folder.path()))
                   : saveOneTeam(Player::One, Team{}, c.name1, standardIn(folder.path()));
        EXPECT_EQ(describe(outcome), "Refused: " + c.message);
        // `written` and the folder are checked separately: the first is what the outcome reports,
        // the second is what really happened on the disk.
        EXPECT_TRUE(outcome.written.empty());
        EXPECT_TRUE(entriesOf(folder.path()).empty());
    }
    // In the Star Control 3 layout only an empty name is refused, and its
    // message still names a team file.
    ScratchFolder folder;
    EXPECT_EQ(describe(saveOneTeam(Player::Two, Team{}, "", sc3In(folder.path()))),
              "Refused: Invalid filename: \".mle\"");
    EXPECT_TRUE(entriesOf(folder.path()).empty());
}

// saveOneTeam takes the other team's name as its last argument and compares the two file names.
// The other team's file need not exist: the refusal rests on the names.
TEST(SaveCommands, ASingleSaveNeverReplacesTheOtherTeamsFile) {
    // "Save Team 2" under team 1's name would replace team 1's file: it is
    // refused as "Save both teams" refuses one name for both.
    const std::string differentNames = " Please give the teams different names.";
    // Windows treats "SAME.mle" and "Same.mle" as one file, so the row with names that differ only
    // in case expects a refusal there and a save elsewhere.
    const bool windows = RunningPlatform == Platform::Windows;
    // `outcome` holds the full text that describe() gives, with "Refused: " or "Saved: " in front,
    // because this table mixes both results.
    struct Case {
        const char* what;
        bool sc3;
        Player player;
        std::string name, otherName;
        std::string outcome;
    };
    // The first two rows swap the players to show that the rule works in both directions and that
    // the message names the right team each time. The last row repeats "Same" for a fleet file,
    // where the player picks the file and the names cannot collide.
    const Case cases[] = {
        {"team 2 under team 1's name", false, Player::Two, "Same", "Same",
         "Refused: Team 2 would be saved as \"Same.mle\", the file of team 1's name, and would replace team 1." +
             differentNames},
        {"team 1 under team 2's name", false, Player::One, "Same", "Same",
         "Refused: Team 1 would be saved as \"Same.mle\", the file of team 2's name, and would replace team 2." +
             differentNames},
        {"names that differ only in case", false, Player::Two, "SAME", "Same",
         windows ? "Refused: Team 2 would be saved as \"SAME.mle\", the file of team 1's name, and would "
                   "replace team 1." +
                       differentNames
                 : "Saved: Team 2 saved."},
        {"different names", false, Player::Two, "Other", "Same", "Saved: Team 2 saved."},
        {"fleet files have a name of their own", true, Player::Two, "Same", "Same", "Saved: Team 2 saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const SaveContext context = c.sc3 ? sc3In(folder.path()) : standardIn(folder.path());
        const SaveOutcome outcome = saveOneTeam(c.player, sampleTeam(4), c.name, context, c.otherName);
        EXPECT_EQ(describe(outcome), c.outcome);
        // This one check serves both results: a refused row expects 0 entries and 0 written paths,
        // a saved row 1 and 1. A temporary file left in the folder would make the counts differ.
        EXPECT_EQ(entriesOf(folder.path()).size(), outcome.written.size());
    }
    // The window's case: team 1 saved, then team 2 under the same name;
    // team 1's file stays as it was.
    ScratchFolder folder;
    const Team team1 = sampleTeam(1);
    // The folder is still empty at this point and the save is refused all the same, since both
    // names are "Same". These steps use ASSERT because the ones after them build on their result.
    ASSERT_EQ(describe(saveOneTeam(Player::One, team1, "Same", standardIn(folder.path()), "Same")),
              "Refused: Team 1 would be saved as \"Same.mle\", the file of team 2's name, and would replace team 2." +
                  differentNames);
    // Once the other team is called "Other", the same save goes through and Same.mle exists. The
    // next step then tries to put team 2 under that name.
    ASSERT_EQ(describe(saveOneTeam(Player::One, team1, "Same", standardIn(folder.path()), "Other")),
              "Saved: Team 1 saved.");
    // Only the kind is compared, as the table above already fixes the wording of this refusal.
    EXPECT_EQ(saveOneTeam(Player::Two, sampleTeam(9), "Same", standardIn(folder.path()), "Same").kind,
              SaveOutcome::Kind::Refused);
    // The bytes must still be those of team 1. A save that wrote first and refused afterwards
    // would fail here.
    EXPECT_EQ(readFile(folder / "Same.mle"), teamFileBytes(team1, "Same"));
}

// Control characters and blank names are refused in both layouts, although a fleet file does not
// use the name for its file. The rule is about the name itself, which both kinds of file carry.
TEST(SaveCommands, NamesWithControlCharactersOrOnlyBlanksAreRefusedInBothLayouts) {
    // The shared end of the messages about control characters. The row with nothing but blanks has
    // an ending of its own and does not use it.
    const std::string noName = ", which no team name may hold.";
    // In the rows for one team, name2 is handed over as the other team's name. It is "x" there so
    // that it neither collides with name1 nor causes a refusal.
    struct Case {
        const char* what;
        bool both;
        bool sc3;
        std::string name1, name2;
        std::string message;
    };
    // Line break, tab and escape are named in words, other control characters by code: \x07 reads
    // as U+0007 and \x7F as U+007F. When both names are bad, team 1's is reported. In the last row
    // "a?\n" breaks two rules, and the "?" decides the message, with the line break quoted as it
    // stands.
    const Case cases[] = {
        {"a line break", false, false, "Team\nOne", "x", "Team 1's name holds a line break" + noName},
        {"a tab in a fleet's name", false, true, "Team\tOne", "x", "Team 1's name holds a tab" + noName},
        {"an escape", false, false, "\x1B[31mRed", "x", "Team 1's name holds an escape character" + noName},
        {"spaces only", false, false, "   ", "x",
         "Team 1's name holds nothing but blanks. Please give the team a name."},
        {"both: the second name", true, false, "Fine", "Bell\x07",
         "Team 2's name holds the control character U+0007" + noName},
        {"both: the first name is named first", true, true, "\x7F", "\n",
         "Team 1's name holds the control character U+007F" + noName},
        // The nine characters keep their own refusal, which comes first.
        {"a forbidden character as well", false, false, "a?\n", "x", "Invalid filename: \"a?\n.mle\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        // The rows switch between the layouts, and the expected text has no part that depends on
        // the layout, so the name check must word its message alike for both.
        const SaveContext context = c.sc3 ? sc3In(folder.path()) : standardIn(folder.path());
        const SaveOutcome outcome = c.both ? saveBothTeams(Team{}, c.name1, Team{}, c.name2, context)
                                           : saveOneTeam(Player::One, Team{}, c.name1, context, c.name2);
        EXPECT_EQ(describe(outcome), "Refused: " + c.message);
        EXPECT_TRUE(outcome.written.empty());
        EXPECT_TRUE(entriesOf(folder.path()).empty());
    }
}

// `replaced` lists the paths that already existed when the save wrote them. The rows share one
// folder and build on each other, so their order matters and a new row has to fit into it.
TEST(SaveCommands, ASaveSaysWhichFilesReplacedEarlierOnes) {
    ScratchFolder folder;
    // The earlier contents need not be valid files: 300 letters and the word "earlier" are
    // replaced like a real save. Any rest of them would make the byte comparisons at the end fail.
    folder.write("Old.mle", std::string(300, 'x'));
    folder.write("FLEET001.SAV", "earlier");
    struct Case {
        const char* what;
        bool both, sc3;
        std::string name1, name2;
        std::vector<std::string> replaced;
    };
    // New.mle is made by the first row, so the third row, with the same name, replaces it. The
    // fourth row makes Fresh.mle and replaces Old.mle, and the fifth replaces both, listed in team
    // order. In the last row FLEET000.SAV is new and only FLEET001.SAV was there before.
    const Case cases[] = {
        {"a new file", false, false, "New", "x", {}},
        {"an earlier file", false, false, "Old", "x", {folder / "Old.mle"}},
        {"the same file again", false, false, "New", "x", {folder / "New.mle"}},
        {"both teams, the second replaces", true, false, "Fresh", "Old", {folder / "Old.mle"}},
        {"both teams, both replace", true, false, "Fresh", "Old", {folder / "Fresh.mle", folder / "Old.mle"}},
        {"a fleet file", true, true, "A", "B", {folder / "FLEET001.SAV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveContext context = c.sc3 ? sc3In(folder.path()) : standardIn(folder.path());
        const SaveOutcome outcome = c.both ? saveBothTeams(sampleTeam(1), c.name1, sampleTeam(2), c.name2, context)
                                           : saveOneTeam(Player::One, sampleTeam(4), c.name1, context, c.name2);
        // A row that failed to save would leave later rows without the file they expect to
        // replace, so the test stops here and shows the outcome's text.
        ASSERT_EQ(outcome.kind, SaveOutcome::Kind::Saved) << describe(outcome);
        EXPECT_EQ(outcome.replaced, c.replaced);
    }
    // Old.mle was last written as team 2 of a save for both teams, so it holds sampleTeam(2) and
    // no longer the sampleTeam(4) of the second row.
    EXPECT_EQ(readFile(folder / "Old.mle"), teamFileBytes(sampleTeam(2), "Old"));
    EXPECT_EQ(readFile(folder / "FLEET001.SAV"), fleetFileBytes(sampleTeam(2), 24, "B"));
}

// Eight files or folders with similar names are set up at most, then one ordinary save runs. What
// remains afterwards tells which names the cleaning takes as its own.
TEST(SaveCommands, TemporaryFilesThatInterruptedSavesLeftAreRemovedAndNoOtherFile) {
    // What a killed save leaves is a hidden ".velkoran-*.tmp" of a process
    // that no longer runs; the next save into the folder takes it away, and
    // nothing that another program or a running save owns.
    const std::uint32_t self = processRuns(1) ? 1u : 0u; // a process that runs, where there is one
    // The string is split after the first eight hexadecimal digits, which are the process id; the
    // eight behind them tell files of one process apart.
    const std::string gone = ".velkoran-7ffffff0" "0badf00d.tmp"; // no process has that id
    const std::string earlierVersion = ".velkoran-" "ffffffff" "12345678.tmp";
    ScratchFolder folder;
    folder.write(gone, "half");
    folder.write(earlierVersion, "half");
    // A name made for process 0 counts as left behind too: it is absent from `kept`, so the save
    // has to remove it.
    folder.write(temporaryFileName(0), "half");
    folder.write(".velkoran-notours.tmp", "theirs");
    // These are the digits of `gone` in capitals. The file has to stay, so the match is on
    // lower-case digits only.
    folder.write(".velkoran-7FFFFFF00BADF00D.tmp", "theirs");
    folder.write("backup.tmp", "theirs");
    // The name fits the pattern of a leftover, but it belongs to a folder. Cleaning must check the
    // kind of entry as well as its name.
    folder.makeFolder(".velkoran-7ffffff00badf00e.tmp");
    // T.mle is listed in advance, since the save below creates it. The three names that have to
    // disappear are missing from the set.
    std::set<std::string> kept{".velkoran-notours.tmp", ".velkoran-7FFFFFF00BADF00D.tmp", "backup.tmp",
                               ".velkoran-7ffffff00badf00e.tmp", "T.mle"};
    // The file of a running process goes into the folder and into `kept` together, so the
    // expectation matches on systems with and without process 1.
    if (self != 0) {
        const std::string running = temporaryFileName(self);
        folder.write(running, "in progress");
        kept.insert(running);
    }
    ASSERT_EQ(describe(saveOneTeam(Player::One, Team{}, "T", standardIn(folder.path()))), "Saved: Team 1 saved.");
    // Equality of the sets checks both sides at once: a leftover that survived is an extra entry,
    // and a foreign file that was deleted is a missing one.
    EXPECT_EQ(entriesOf(folder.path()), kept);
}

// The same refusal is asked for twice with only `front` changed. The reason stays the same, while
// the advice has to fit what the user can do: a box in the window, an option for the tool.
TEST(SaveCommands, TheToolIsToldToNameAFolderWhereTheWindowIsToldToUntickABox) {
    Team project{};
    // Ship number 26 is the lowest one that The Ur-Quan Masters' folder does not take, so one such
    // slot is enough for the refusal.
    project[0] = 26;
    for (const bool hasP6014 : {true, false}) {
        SCOPED_TRACE(hasP6014);
        ScratchFolder folder;
        SaveContext context = standardIn(folder / "teams");
        context.detectedGame = DetectedGame::UrQuanMasters;
        context.hasP6014 = hasP6014;
        context.front = SaveFront::Window;
        const std::string window = saveOneTeam(Player::One, project, "P", context).message;
        context.front = SaveFront::Tool;
        const std::string tool = saveOneTeam(Player::One, project, "P", context).message;
        // Only the end is compared, because the advice stands last. Without Project 6014 the hint
        // to start it is dropped and the sentence begins with the choice of a folder.
        EXPECT_TRUE(window.ends_with(hasP6014 ? "Start Project 6014 once, so that its folder exists, or untick "
                                                "autodetect and choose a folder."
                                              : "Untick autodetect and choose a folder."))
            << window;
        EXPECT_TRUE(tool.ends_with(hasP6014
                                       ? "Start Project 6014 once, so that its folder exists, or choose a folder "
                                         "with --folder."
                                       : "Choose a folder with --folder."))
            << tool;
        // The search covers the whole message, so the word may not turn up in the part before the
        // advice either.
        EXPECT_EQ(tool.find("untick"), std::string::npos);
    }
}

// A fleet file takes ship numbers 1 to 25, and the check runs over the team before any file is
// opened. The outcome is Failed here and not Refused, unlike the refusals for names.
TEST(SaveCommands, FleetTeamsWithShipNumbersAboveTwentyFiveAreRefusedBeforeWriting) {
    Team tooHigh{};
    tooHigh[0] = 1;
    // Index 24 lies far behind the first slots, so a check that stopped after the 14 slots of a
    // team file would miss this ship.
    tooHigh[24] = 26;
    // The text has no period at its end. errorBoxText adds it, which the check of the last
    // character below confirms.
    const std::string message = " cannot be saved as a Star Control 3 fleet file: it holds ship number 26, "
                                "and a fleet file counts ship "
                                "numbers 1 to 25 only";
    ScratchFolder folder;
    EXPECT_EQ(describe(saveOneTeam(Player::Two, tooHigh, "x", sc3In(folder.path()))),
              "Failed: Team 2" + message);
    EXPECT_EQ(errorBoxText("Team 2" + message).back(), '.');
    // Both teams are checked before either file is written.
    const SaveOutcome both = saveBothTeams(Team{}, "ok", tooHigh, "bad", sc3In(folder.path()));
    EXPECT_EQ(describe(both), "Failed: Team 2" + message);
    EXPECT_TRUE(both.written.empty());
    EXPECT_TRUE(entriesOf(folder.path()).empty());
    // The standard layout stores any ship number.
    EXPECT_EQ(describe(saveOneTeam(Player::One, tooHigh, "x", standardIn(folder.path()))),
              "Saved: Team 1 saved.");
}

// A catalogue of The Ur-Quan Masters' 25 ships and Project 6014's own beyond
// them: ship numbers 26, 27 and 28.
std::vector<std::string> projectShipNames() {
    // The position in the list is the ship number less one: "Ship 1" is at index 0 and "Survey
    // Cutter", number 26, at index 25. A name inserted in the middle would shift the ones behind
    // it and change the expected messages.
    std::vector<std::string> names;
    for (int number = 1; number <= 25; ++number)
        names.push_back("Ship " + std::to_string(number));
    names.insert(names.end(), {"Survey Cutter", "Relay Drone", "Baul"});
    return names;
}

// Saving into `folder`, which detection chose as `game`'s.
SaveContext detectedIn(const std::string& folder, DetectedGame game, bool hasP6014 = true) {
    SaveContext context = standardIn(folder);
    // A folder that belongs to a detected game may have its last part made by the save, while a
    // folder the user chose must exist already. The refusal test relies on this: its "teams"
    // folder is missing and would appear if the save went too far.
    context.folderCreation = game == DetectedGame::None ? FolderCreation::Never : FolderCreation::LastPart;
    context.detectedGame = game;
    context.shipNames = projectShipNames();
    context.hasP6014 = hasP6014;
    return context;
}

Team teamOf(std::initializer_list<std::uint8_t> ships) {
    // Slots beyond the listed ships stay 0. The list must not be longer than a Team, as std::copy
    // does not check the target's size.
    Team team{};
    std::copy(ships.begin(), ships.end(), team.begin());
    return team;
}

// Covers the wording for one team, both teams, the HD edition and a catalogue without Project
// 6014. In each case the message names the ships and says what the game's folder would hold in
// their place.
TEST(SaveCommands, ShipsThatTheDetectedGameDropsAreRefusedBeforeAnythingIsWritten) {
    const std::string advice =
        " Start Project 6014 once, so that its folder exists, or untick autodetect and choose a folder.";
    const std::string uqm = ", which The Ur-Quan Masters cannot load: its teams folder would get ";
    // Number 25 is the highest ship the game has, so this team marks the edge that still passes.
    const Team clean = teamOf({1, 2, 25});
    // Ship 3 sits between the two others, so the message has to skip it and still list 26 and 27
    // in slot order.
    const Team two = teamOf({26, 3, 27});
    struct Case {
        const char* what;
        DetectedGame game;
        bool hasP6014;
        bool both; // "Save both teams", else "Save Team 1" with team1
        Team team1, team2;
        std::string message;
    };
    // The two plurals are counted differently. Ships are counted by kind: teamOf({27, 27}) reads
    // "a Project 6014 ship (Relay Drone)". Slots are counted one by one, so the same team still
    // gets "empty slots". With {4, 28} both are singular. When both teams hold such ships, one
    // sentence names team 1's first, then team 2's.
    const Case cases[] = {
        {"team 1 holds two, both teams refused", DetectedGame::UrQuanMasters, true, true, two, clean,
         "Team 1 holds Project 6014 ships (Survey Cutter, Relay Drone)" + uqm + "empty slots instead." +
             advice},
        {"team 2 alone holds one, both teams refused", DetectedGame::UrQuanMasters, true, true, clean,
         teamOf({4, 28}),
         "Team 2 holds a Project 6014 ship (Baul)" + uqm + "an empty slot instead." + advice},
        {"both teams hold them", DetectedGame::UrQuanMasters, true, true, two, teamOf({28, 28, 5}),
         "Team 1 holds Project 6014 ships (Survey Cutter, Relay Drone) and team 2 holds a Project 6014 ship "
         "(Baul)" +
             uqm + "empty slots instead." + advice},
        {"one team's save", DetectedGame::UrQuanMasters, true, false, teamOf({27, 27}), clean,
         "Team 1 holds a Project 6014 ship (Relay Drone)" + uqm + "empty slots instead." + advice},
        {"the HD edition", DetectedGame::UrQuanMastersHd, true, true, clean, two,
         "Team 2 holds Project 6014 ships (Survey Cutter, Relay Drone), which The Ur-Quan Masters HD cannot "
         "load: its teams folder would get empty slots instead." +
             advice},
        {"a catalogue without Project 6014 ships", DetectedGame::UrQuanMasters, false, false, teamOf({26}),
         clean,
         "Team 1 holds a ship numbered above 25 (Survey Cutter)" + uqm +
             "an empty slot instead. Untick autodetect and choose a folder."},
        {"two of them without Project 6014 ships", DetectedGame::UrQuanMasters, false, true, clean, two,
         "Team 2 holds ships numbered above 25 (Survey Cutter, Relay Drone)" + uqm +
             "empty slots instead. Untick autodetect and choose a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        // The path ends in a folder that does not exist yet. The refusal has to come before the
        // step that would make it.
        const SaveContext context = detectedIn(folder / "teams", c.game, c.hasP6014);
        const SaveOutcome outcome = c.both ? saveBothTeams(c.team1, "One", c.team2, "Two", context)
                                           : saveOneTeam(Player::One, c.team1, "One", context);
        EXPECT_EQ(describe(outcome), "Refused: " + c.message);
        EXPECT_TRUE(outcome.written.empty());
        // Not even the game's teams folder is made.
        EXPECT_TRUE(entriesOf(folder.path()).empty());
    }
}

// The counterpart of the refusals above: the same high ship numbers are saved when the folder is
// the user's own choice or belongs to Project 6014.
TEST(SaveCommands, ShipsBeyondTwentyFiveGoWhereTheyAreKept) {
    const Team team1 = teamOf({26, 27, 1}), team2 = teamOf({28, 2});
    struct Case {
        const char* what;
        SaveContext context;
    };
    ScratchFolder folder;
    // Both rows write into the same folder, so the second one replaces the files of the first.
    // That is harmless here because the names and teams are the same.
    const Case cases[] = {
        // A folder the user chose is never second-guessed.
        {"a chosen folder", detectedIn(folder.path(), DetectedGame::None)},
        {"Project 6014's folder", detectedIn(folder.path(), DetectedGame::Project6014)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveOutcome outcome = saveBothTeams(team1, "One", team2, "Two", c.context);
        EXPECT_EQ(describe(outcome), "Saved: Both teams saved.");
        EXPECT_EQ(readFile(folder / "One.mle"), teamFileBytes(team1, "One"));
        EXPECT_EQ(readFile(folder / "Two.mle"), teamFileBytes(team2, "Two"));
    }
    // The game's folder takes a team of its own 25 ships, while the other
    // team holds more: only that other team is refused.
    const SaveContext uqm = detectedIn(folder.path(), DetectedGame::UrQuanMasters);
    // The check looks only at the team being saved. Team 2 holds 25 and 1 and passes, although the
    // team of the other player would be refused by the next line.
    EXPECT_EQ(describe(saveOneTeam(Player::Two, teamOf({25, 1}), "Own", uqm)), "Saved: Team 2 saved.");
    EXPECT_EQ(saveOneTeam(Player::One, team1, "One", uqm).kind, SaveOutcome::Kind::Refused);
    // Slots beyond the 14 that a team file holds are never written.
    Team beyond{};
    // Index 14 is the fifteenth slot. A team file holds indexes 0 to 13, so this ship would never
    // reach the game, and the check must not count it.
    beyond[14] = 26;
    EXPECT_EQ(describe(saveOneTeam(Player::One, beyond, "Beyond", uqm)), "Saved: Team 1 saved.");
}

} // namespace
} // namespace velkoran
