#pragma once

#include "common/platform.h"
#include "common/system.h"

#include <string>

namespace velkoran {

// The folder of the running executable, without a trailing separator
// (except "/" itself). The program's own data lives beside it: "ships" and
// "pics". Empty when the system cannot tell.
std::string programFolder();

// Joins a folder and a relative part with exactly one separator between
// them, however many the folder ends with. An empty folder gives the
// relative part at the root, as the program always has. On Windows a "/" in
// the relative part becomes "\", so that every path the program shows uses
// one separator.
std::string joinPath(const std::string& folder, const std::string& relative,
                     Platform platform = RunningPlatform);

} // namespace velkoran
