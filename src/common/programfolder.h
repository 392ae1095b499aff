#pragma once

#include "common/platform.h"
#include "common/system.h"

#include <string>

namespace velkoran {

// The program folder: where the program's own data lives ("ships", "pics",
// and a "teams" folder where the user made one). See dataFolderFor. Empty
// when the system cannot tell where the executable is.
std::string programFolder();

// The program folder of an executable in `executableFolder`. On Windows it
// is always the executable's folder. Elsewhere a built program keeps its data
// beside it (the build copies ships/ and pics/ there), and so does a program
// unpacked into one folder; an installed program sits in <prefix>/bin with
// its data in <prefix>/share/velkoran, so that data is found relative to the
// executable, whatever the prefix. Data beside the executable wins; with
// neither, the executable's folder is the program folder all the same, and
// the messages about missing files name it.
std::string dataFolderFor(const std::string& executableFolder, const FolderTest& isFolder,
                          Platform platform = RunningPlatform);

// Joins a folder and a relative part with exactly one separator between
// them, however many the folder ends with. An empty folder gives the
// relative part at the root, as the program always has. On Windows a "/" in
// the relative part becomes "\", so that every path the program shows uses
// one separator.
std::string joinPath(const std::string& folder, const std::string& relative,
                     Platform platform = RunningPlatform);

} // namespace velkoran
