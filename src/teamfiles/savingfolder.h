#pragma once

#include "common/message.h"
#include "common/platform.h"
#include "common/system.h"
#include "teamfiles/fileio.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velkoran {

// What detection needs to know of the user's system. Each platform reads
// its own part (currentSavingEnvironment) and its rules use only that part.
struct SavingEnvironment {
    Platform platform = RunningPlatform;
    std::string appDataDir;   // Windows: %APPDATA%, under which the games keep their folders
    std::string uqmConfigDir; // POSIX: $UQM_CONFIG_DIR, The Ur-Quan Masters' folder when set
    std::string home;         // POSIX: the home folder, which holds the games' dot-folders
    std::string dataHome;     // POSIX: $XDG_DATA_HOME, the user's data folder when set
    // POSIX: UQM_CONFIG_DIR is set to a value that the game refuses (see
    // expandUqmConfigDir); uqmConfigDir then holds it as it stands. The game
    // stops at its start then, so it has no folder to look for.
    bool uqmConfigDirRefused = false;
};

// The running system's environment, read as its platform's rules need it:
// APPDATA on Windows only (a value that another program left on any other
// system would send every team where no game looks); elsewhere
// UQM_CONFIG_DIR, expanded as the game expands it (expandUqmConfigDir, with
// the process's environment and current folder; an empty value counts as
// unset), the home folder and XDG_DATA_HOME.
SavingEnvironment currentSavingEnvironment();

// The value of an environment variable, empty when it is unset.
using VariableLookup = std::function<std::string(const std::string& name)>;

// The Ur-Quan Masters' folder from the value of UQM_CONFIG_DIR, expanded as
// the game itself expands it on POSIX systems before it uses it:
// 1. "$NAME" (NAME: the letters, digits and "_" that follow) and "${NAME}"
//    become the variable's value; an unset variable gives nothing, as in a
//    shell.
// 2. Then a leading "~/" stands for the home folder.
// 3. A relative path is taken from `currentFolder`.
// 4. "." and ".." parts are resolved by name, and repeated "/" become one.
// Nothing when the game refuses the value, which stops the game at its
// start: "${" without "}", a leading "~" not followed by "/" (so "~" alone
// and "~user"), "~/" without a home folder, a relative path without a
// current folder, or ".." above the root.
std::optional<std::string> expandUqmConfigDir(std::string_view value, const VariableLookup& variable,
                                              const std::string& home, const std::string& currentFolder);

// The game whose teams folder detection chose.
enum class DetectedGame { None, UrQuanMasters, UrQuanMastersHd, Project6014 };

// The folder that detection chose, the text that tells the user about it,
// and whether a save may make the folder when it is missing.
struct SavingFolderChoice {
    std::string folder;
    std::string label;
    FolderCreation creation = FolderCreation::Never;
    // The game whose folder was chosen; None for the program's own folders.
    DetectedGame game = DetectedGame::None;
};

// Chooses the saving folder: "teams" beside the program, else the program
// folder; then, unless the catalogue holds Star Control 3 ships, the teams
// folder of The Ur-Quan Masters, of its HD edition and (with Project 6014
// ships) of Project 6014, where the game's folder exists, the last match
// winning. A chosen game folder ends with a separator; its "teams" folder
// need not exist, since the game makes it only at its first start, and a
// save makes it then (FolderCreation::LastPart).
//
// Where the games keep their folders follows the platform:
// - Windows: "uqm", "uqmhd" and "uqmmod" under APPDATA.
// - POSIX: The Ur-Quan Masters' folder is $UQM_CONFIG_DIR when set (as
//   currentSavingEnvironment expands it; none when the game refuses the
//   value), else "~/.uqm", as the game itself decides; then "~/.uqmhd" and
//   "~/.uqmmod". Without a home folder, only $UQM_CONFIG_DIR is looked at.
// On POSIX an installed program's folder belongs to the system: when the
// folder of the first two steps may not be written, the program's own data
// folder "$XDG_DATA_HOME/velkoran/teams" (default
// "~/.local/share/velkoran/teams") takes its place, made with its parents at
// the first save. A build folder, which may be written, keeps the first two
// steps.
SavingFolderChoice AutoDetectSavingFolder(const std::string& programFolder,
                                          const SavingEnvironment& environment, bool hasSc3, bool hasP6014,
                                          const FolderTest& isFolder, const FolderTest& isWritable);

// The help window's lines about the automatic saving folders, from the same
// rules as detection: one line per game ("<folder>" for <game>), and the
// last line's advice for a folder that cannot be written.
struct SavingFolderHelp {
    // A line for each game's folder ("%1" for %2: the folder and the game),
    // which the window shows in its language.
    std::array<Message, 3> folderWords{};
    std::string advice;
};
SavingFolderHelp savingFolderHelp(const SavingEnvironment& environment);

} // namespace velkoran
