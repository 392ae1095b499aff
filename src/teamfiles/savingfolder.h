#pragma once

#include "common/system.h"

#include <string>

namespace velkoran {

// The folder that detection chose and the text that tells the user about it.
struct SavingFolderChoice {
    std::string folder;
    std::string label;
};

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

} // namespace velkoran
