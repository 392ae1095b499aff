#pragma once

#include <functional>
#include <string>

namespace velkoran {

// The folder that detection chose and the text that tells the user about it.
struct SavingFolderChoice {
    std::string folder;
    std::string label;
};

// Answers whether a path is an existing folder. Detection takes it as an
// argument so that each situation can be tested without touching the disk.
using FolderTest = std::function<bool(const std::string& path)>;

// Chooses the saving folder: "teams" beside the program, else the program
// folder; then, unless the catalogue holds Star Control 3 ships, the teams
// folder of The Ur-Quan Masters, of its HD edition and (with Project 6014
// ships) of Project 6014, where the game's folder exists, the last match
// winning. The games' folders are looked for under appDataDir ("uqm",
// "uqmhd", "uqmmod") when it is set, else under home as the games keep them
// on this system (".uqm", ".uqmhd", ".uqmmod"). A chosen game folder ends
// with "/"; its "teams" subfolder is not required to exist.
SavingFolderChoice AutoDetectSavingFolder(const std::string& programFolder, const std::string& appDataDir,
                                          const std::string& home, bool hasSc3, bool hasP6014,
                                          const FolderTest& isFolder);

// True when the path names a directory; a file, a missing path and a path
// that cannot be examined are no folder.
bool isExistingFolder(const std::string& path);

// The user's home folder: $HOME, or the password database's entry when HOME
// is unset or empty. Empty when neither is known.
std::string homeFolder();

} // namespace velkoran
