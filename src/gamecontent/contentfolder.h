#pragma once

// Where the game's content is: the folder that holds a file named "version",
// as the game itself decides. The places are looked at in this order: the
// player's choice (the content folder itself, the game's folder holding it,
// or the game's executable with "content" beside it); on Linux the folders
// that the game's packages install; on Windows the folder of uqm.exe that
// the registry's App Paths entry names, then "The Ur-Quan Masters" under
// %ProgramFiles% and %ProgramFiles(x86)%. Everything the search asks of the
// system comes in a ContentSearch, so each situation is a value of its own.

#include "common/platform.h"
#include "gamecontent/contentproblem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velkoran {

struct ContentSearch {
    Platform platform = RunningPlatform;
    // The player's choice; empty for none. A leading "~" stands for `home`.
    std::string chosen;
    std::string home;
    // Windows: the executable's path that the App Paths entry of uqm.exe
    // holds, empty when there is none; %ProgramFiles% and
    // %ProgramFiles(x86)%, empty when unset.
    std::string registryExecutable;
    std::string programFiles;
    std::string programFilesX86;
    // Whether something stands at a path (a file named "version"), and
    // whether a path is a file (an executable that the player chose).
    std::function<bool(const std::string&)> exists;
    std::function<bool(const std::string&)> isFile;
};

// The folders looked at, in order, without duplicates.
std::vector<std::string> contentCandidates(const ContentSearch& search);

struct ContentFolderFound {
    std::optional<std::string> folder;     // the content folder, when one was found
    std::vector<ContentProblem> problems;  // the choice that holds no content; nothing found
};

ContentFolderFound findContentFolder(const ContentSearch& search);

// The search on this system, for the player's choice (empty for none): the
// home folder, the registry and %ProgramFiles% read from the system, the
// tests asked of its files (contentfolder_posix.cpp, contentfolder_windows.cpp).
ContentSearch systemContentSearch(std::string chosen);

} // namespace velkoran
