/*
 * Runs the choice of a saving folder and its help text through tables of situations, without
 * touching the disk or the real environment. A row describes an environment, the folders that
 * exist and those that may not be written; two small lambdas turn those sets into the folder tests
 * that detection calls. The answer is compared by folder, label, way of creation and game, and the
 * expected game is derived from the label. As paths are plain text here, the Windows rules are
 * tested on POSIX systems and the other way round.
 */
#include "teamfiles/savingfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>

namespace velkoran {
namespace {

namespace fs = std::filesystem;

const char* const TeamsLabel = "Can not autodetect. All will be saved in \"teams\" folder.";
const char* const ProgramLabel = "Can not autodetect. All will be saved in program folder.";
const char* const OwnDataLabel = "Can not autodetect. All will be saved in your data folder.";

// The set is moved into the lambda, so the returned test owns it and may outlive the call. Paths
// match as exact text: "/cfg/uqm" and "/cfg/uqm/" are two different entries, so a row must list a
// folder just as detection spells it.
FolderTest folders(std::set<std::string> existing) {
    return [existing = std::move(existing)](const std::string& path) { return existing.count(path) != 0; };
}

// Every folder may be written except those listed.
FolderTest writableExcept(std::set<std::string> readOnly) {
    // A path that is not listed counts as writable even if the row does not list it as existing.
    // The two tests are independent, so a row with a read-only teams folder has to name it in both
    // sets.
    return [readOnly = std::move(readOnly)](const std::string& path) { return readOnly.count(path) == 0; };
}

// The parameters are ordered by how often rows need them, not as the fields are: the initialiser
// puts uqmConfigDir before home. Swapping the two would still compile, as both are strings.
SavingEnvironment posix(std::string home, std::string uqmConfigDir = "", std::string dataHome = "") {
    return {Platform::Posix, "", std::move(uqmConfigDir), std::move(home), std::move(dataHome)};
}

// The fields for UQM_CONFIG_DIR, home and data folder stay empty. The row that checks that Windows
// ignores them fills in the whole structure itself.
SavingEnvironment windows(std::string appData) {
    return {Platform::Windows, std::move(appData), "", "", ""};
}

// Names make a failed comparison readable, where a bare enum value would print as a number or
// bytes. The switch has no default, so a compiler that checks enums can warn about a new value;
// the "?" is reached just for a value outside the three.
const char* creationName(FolderCreation creation) {
    switch (creation) {
    case FolderCreation::Never:
        return "never";
    case FolderCreation::LastPart:
        return "last part";
    case FolderCreation::WithParents:
        return "with parents";
    }
    return "?";
}

// Derives the expected game from the expected label, so the rows need no column for it. The three
// "Can not autodetect" labels match none of the names and give None, which is the right answer for
// the program's own folders.
DetectedGame gameOfLabel(const std::string& label) {
    if (label == "Ur-Quan Masters")
        return DetectedGame::UrQuanMasters;
    if (label == "Ur-Quan Masters HD")
        return DetectedGame::UrQuanMastersHd;
    if (label == "Project 6014")
        return DetectedGame::Project6014;
    return DetectedGame::None;
}

// Each row is independent, as the sets are built anew for it. A new rule of detection needs a row
// where it wins and one where a stronger rule beats it, as with UQM_CONFIG_DIR alone and then
// together with .uqmhd.
TEST(AutoDetectSavingFolder, SituationsGiveTheirFolderLabelAndCreation) {
    using enum FolderCreation;
    const std::string roaming = "C:\\Users\\u\\AppData\\Roaming";
    // The first set lists what exists, the second what may not be written. Expected game folders
    // end with a separator and the program's own do not, and the comparison is exact, so the last
    // character matters.
    struct Case {
        const char* what;
        SavingEnvironment environment;
        bool hasSc3, hasP6014;
        std::set<std::string> existing;
        std::set<std::string> readOnly;
        std::string folder, label;
        // Tells how much of the folder a save may make. The program folder and the teams folder
        // beside it are Never, a game's folder lacks at most its teams part, and the own data
        // folder may need its parents too, as in "/home/u/.local/share/velkoran/teams".
        FolderCreation creation;
    };
    // One row per situation, kept on its own lines for reading.
    // clang-format off
    const Case cases[] = {
        // POSIX: the games' dot-folders in the home folder.
        {"nothing exists: program folder", posix("/home/u"), false, false, {}, {}, "/opt/v", ProgramLabel, Never},
        {"teams beside the program", posix("/home/u"), false, false, {"/opt/v/teams"}, {}, "/opt/v/teams",
         TeamsLabel, Never},
        {"The Ur-Quan Masters", posix("/home/u"), false, false, {"/opt/v/teams", "/home/u/.uqm"}, {},
         "/home/u/.uqm/teams/", "Ur-Quan Masters", LastPart},
        {"uqm and uqmhd, no Project 6014 ships", posix("/home/u"), false, false,
         {"/home/u/.uqm", "/home/u/.uqmhd", "/home/u/.uqmmod"}, {}, "/home/u/.uqmhd/teams/",
         "Ur-Quan Masters HD", LastPart},
        {"Project 6014 wins with its ships", posix("/home/u"), false, true,
         {"/home/u/.uqm", "/home/u/.uqmhd", "/home/u/.uqmmod"}, {}, "/home/u/.uqmmod/teams/", "Project 6014",
         LastPart},
        {"uqmmod only, no Project 6014 ships", posix("/home/u"), false, false, {"/opt/v/teams", "/home/u/.uqmmod"},
         {}, "/opt/v/teams", TeamsLabel, Never},
        {"Star Control 3 never looks for game folders", posix("/home/u"), true, true,
         {"/home/u/.uqm", "/home/u/.uqmhd", "/home/u/.uqmmod"}, {}, "/opt/v", ProgramLabel, Never},
        {"the teams subfolder is not needed", posix("/home/u"), false, false, {"/home/u/.uqm"}, {},
         "/home/u/.uqm/teams/", "Ur-Quan Masters", LastPart},
        {"a home ending in a slash", posix("/home/u/"), false, false, {"/home/u/.uqm"}, {}, "/home/u/.uqm/teams/",
         "Ur-Quan Masters", LastPart},
        {"no home: nothing at the root", posix(""), false, true, {"/.uqm", "/.uqmhd", "/.uqmmod"}, {}, "/opt/v",
         ProgramLabel, Never},
        {"APPDATA is no rule here", {Platform::Posix, "/appdata", "", "/home/u", ""}, false, false,
         {"/appdata/uqm", "/appdata/uqmhd"}, {}, "/opt/v", ProgramLabel, Never},
        // POSIX: UQM_CONFIG_DIR takes the place of ~/.uqm, as in the game.
        {"UQM_CONFIG_DIR", posix("/home/u", "/cfg/uqm"), false, false, {"/cfg/uqm", "/home/u/.uqm"}, {},
         "/cfg/uqm/teams/", "Ur-Quan Masters", LastPart},
        {"UQM_CONFIG_DIR ending in a slash", posix("/home/u", "/cfg/uqm/"), false, false, {"/cfg/uqm/"}, {},
         "/cfg/uqm/teams/", "Ur-Quan Masters", LastPart},
        {"UQM_CONFIG_DIR missing: ~/.uqm is not the game's folder then", posix("/home/u", "/cfg/uqm"), false, false,
         {"/home/u/.uqm"}, {}, "/opt/v", ProgramLabel, Never},
        {"UQM_CONFIG_DIR, then the HD edition wins", posix("/home/u", "/cfg/uqm"), false, false,
         {"/cfg/uqm", "/home/u/.uqmhd"}, {}, "/home/u/.uqmhd/teams/", "Ur-Quan Masters HD", LastPart},
        {"UQM_CONFIG_DIR without a home", posix("", "/cfg/uqm"), false, true, {"/cfg/uqm", "/.uqmmod"}, {},
         "/cfg/uqm/teams/", "Ur-Quan Masters", LastPart},
        // POSIX: a program folder that may not be written.
        {"read-only program folder: the own data folder", posix("/home/u"), false, false, {}, {"/opt/v"},
         "/home/u/.local/share/velkoran/teams", OwnDataLabel, WithParents},
        {"read-only program folder with XDG_DATA_HOME", posix("/home/u", "", "/data"), false, false, {}, {"/opt/v"},
         "/data/velkoran/teams", OwnDataLabel, WithParents},
        {"a relative XDG_DATA_HOME is ignored", posix("/home/u", "", "data"), false, false, {}, {"/opt/v"},
         "/home/u/.local/share/velkoran/teams", OwnDataLabel, WithParents},
        {"read-only teams beside the program", posix("/home/u"), false, false, {"/opt/v/teams"},
         {"/opt/v", "/opt/v/teams"}, "/home/u/.local/share/velkoran/teams", OwnDataLabel, WithParents},
        {"writable teams beside a read-only program folder", posix("/home/u"), false, false, {"/opt/v/teams"},
         {"/opt/v"}, "/opt/v/teams", TeamsLabel, Never},
        {"read-only program folder, no home nor XDG_DATA_HOME", posix(""), false, false, {}, {"/opt/v"}, "/opt/v",
         ProgramLabel, Never},
        {"read-only program folder: a game folder still wins", posix("/home/u"), false, false, {"/home/u/.uqm"},
         {"/opt/v"}, "/home/u/.uqm/teams/", "Ur-Quan Masters", LastPart},
        {"read-only program folder, Star Control 3", posix("/home/u"), true, false, {"/home/u/.uqm"}, {"/opt/v"},
         "/home/u/.local/share/velkoran/teams", OwnDataLabel, WithParents},
        // Windows: the games' folders under APPDATA, folders ending with "\".
        {"Windows: nothing exists", windows(roaming), false, false, {}, {}, "C:\\Velkoran", ProgramLabel, Never},
        {"Windows: teams beside the program", windows(roaming), false, false, {"C:\\Velkoran\\teams"}, {},
         "C:\\Velkoran\\teams", TeamsLabel, Never},
        {"Windows: The Ur-Quan Masters", windows(roaming), false, false, {roaming + "\\uqm"}, {},
         roaming + "\\uqm\\teams\\", "Ur-Quan Masters", LastPart},
        {"Windows: HD edition", windows(roaming), false, true, {roaming + "\\uqm", roaming + "\\uqmhd"}, {},
         roaming + "\\uqmhd\\teams\\", "Ur-Quan Masters HD", LastPart},
        {"Windows: Project 6014", windows(roaming), false, true, {roaming + "\\uqmmod"}, {},
         roaming + "\\uqmmod\\teams\\", "Project 6014", LastPart},
        {"Windows: uqmmod only, no Project 6014 ships", windows(roaming), false, false, {roaming + "\\uqmmod"}, {},
         "C:\\Velkoran", ProgramLabel, Never},
        {"Windows: no home dot-folders", {Platform::Windows, roaming, "C:\\cfg", "C:\\Users\\u", ""}, false, false,
         {"C:\\cfg", "C:\\Users\\u\\.uqm"}, {}, "C:\\Velkoran", ProgramLabel, Never},
        {"Windows: Star Control 3", windows(roaming), true, false, {roaming + "\\uqm"}, {}, "C:\\Velkoran",
         ProgramLabel, Never},
        {"Windows: APPDATA unset looks at the drive's root", windows(""), false, false, {"\\uqm"}, {},
         "\\uqm\\teams\\", "Ur-Quan Masters", LastPart},
        {"Windows: a read-only program folder stays", windows(roaming), false, false, {}, {"C:\\Velkoran"},
         "C:\\Velkoran", ProgramLabel, Never},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The rows share the checks below, so this text is what tells which situation failed.
        SCOPED_TRACE(c.what);
        // The program folder has to be spelled as in the rows: their sets and expected folders
        // name "/opt/v" or "C:\\Velkoran" literally.
        const std::string program = c.environment.platform == Platform::Windows ? "C:\\Velkoran" : "/opt/v";
        const SavingFolderChoice choice = AutoDetectSavingFolder(
            program, c.environment, c.hasSc3, c.hasP6014, folders(c.existing), writableExcept(c.readOnly));
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.label, c.label);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(creationName(choice.creation), creationName(c.creation));
        // The save commands learn whose folder it is: the game that the
        // label names, or none for the program's own folders.
        EXPECT_EQ(static_cast<int>(choice.game), static_cast<int>(gameOfLabel(c.label)));
    }
}

// The made-up disk is a trap: "/teams" exists, which is what an empty program folder joined with
// "/teams" would give, and the empty path is not writable. With no home and no data folder there
// is no other place to fall back to.
TEST(AutoDetectSavingFolder, UnknownProgramFolderLeavesTheFolderEmpty) {
    // An empty folder makes every save refuse instead of writing at the root.
    const SavingFolderChoice choice =
        AutoDetectSavingFolder("", posix(""), false, false, folders({"/teams"}), writableExcept({""}));
    // The empty text has to come back unchanged, neither "/teams" nor a path made from an empty
    // home.
    EXPECT_EQ(choice.folder, "");
    EXPECT_EQ(choice.label, ProgramLabel);
}

TEST(SavingFolderHelp, NamesTheFoldersThatDetectionUses) {
    struct Case {
        const char* what;
        SavingEnvironment environment;
        // The order is fixed: Ur-Quan Masters, its HD edition, Project 6014. UQM_CONFIG_DIR
        // changes the first line alone, as the POSIX rows show.
        std::array<std::string, 3> lines;
        std::string advice;
    };
    // The POSIX rows share this text, since the advice does not depend on the folders named in the
    // lines.
    const std::string posixAdvice =
        "If program cannot save in default folder, start the game once so that it makes "
        "its folder, and check that you may write in it.";
    // A folder is shortened to "~" at a whole path part. With home "/home/u", "/home/u/games/uqm"
    // becomes "~/games/uqm", but "/home/uqm" stays as it is, although it begins with the same
    // letters. "/srv/uqm/" gives "/srv/uqm/teams" with a single slash between the parts.
    const Case cases[] = {
        {"Windows: the original lines, whatever APPDATA holds",
         windows("C:\\Users\\u\\AppData\\Roaming"),
         {"\"%APPDATA%\\uqm\\teams\" for Ur-Quan Masters",
          "\"%APPDATA%\\uqmhd\\teams\" for Ur-Quan Masters HD",
          "\"%APPDATA%\\uqmmod\\teams\" for Project 6014 (v0.2.1)"},
         "If program cannot save in default folder, run program as administrator, disable UAC and remove "
         "non-english characters from %APPDATA%."},
        {"POSIX: the home folder as ~",
         posix("/home/u"),
         {"\"~/.uqm/teams\" for Ur-Quan Masters", "\"~/.uqmhd/teams\" for Ur-Quan Masters HD",
          "\"~/.uqmmod/teams\" for Project 6014 (v0.2.1)"},
         posixAdvice},
        {"POSIX: UQM_CONFIG_DIR in the home folder",
         posix("/home/u", "/home/u/games/uqm"),
         {"\"~/games/uqm/teams\" for Ur-Quan Masters", "\"~/.uqmhd/teams\" for Ur-Quan Masters HD",
          "\"~/.uqmmod/teams\" for Project 6014 (v0.2.1)"},
         posixAdvice},
        {"POSIX: UQM_CONFIG_DIR elsewhere",
         posix("/home/u", "/srv/uqm/"),
         {"\"/srv/uqm/teams\" for Ur-Quan Masters", "\"~/.uqmhd/teams\" for Ur-Quan Masters HD",
          "\"~/.uqmmod/teams\" for Project 6014 (v0.2.1)"},
         posixAdvice},
        {"POSIX: a folder that only begins like the home folder",
         posix("/home/u", "/home/uqm"),
         {"\"/home/uqm/teams\" for Ur-Quan Masters", "\"~/.uqmhd/teams\" for Ur-Quan Masters HD",
          "\"~/.uqmmod/teams\" for Project 6014 (v0.2.1)"},
         posixAdvice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SavingFolderHelp help = savingFolderHelp(c.environment);
        std::array<std::string, 3> lines;
        // The help holds messages, not text, so each is turned into its wording before the
        // comparison. The output array does not grow: a fourth entry in folderWords would be
        // written past its end.
        std::transform(help.folderWords.begin(), help.folderWords.end(), lines.begin(),
                       [](const Message& line) { return messageText(line); });
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(help.advice, c.advice);
    }
}

} // namespace
} // namespace velkoran
