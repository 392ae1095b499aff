#pragma once

// Runs the built velkoran-cli as a user would: as its own process, with
// chosen arguments and environment, capturing what it prints and its exit
// code. Also lays out copies of the program folder around other catalogues
// in scratch folders.

#include "support/scratchfolder.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velkoran::clitest {

struct RunResult {
    std::string out;
    std::string err;
    int exitCode = -1; // -1 when the process did not end normally
};

// Environment changes for one run: a value sets the variable, nullopt removes
// it. Every run starts from the test's environment without QT_QPA_PLATFORM,
// DISPLAY and WAYLAND_DISPLAY, so the tool has to choose the offscreen
// platform by itself, and without APPDATA, UQM_CONFIG_DIR, XDG_DATA_HOME
// and XDG_CONFIG_HOME, with HOME pointing at an empty folder, so no real
// game folder and none of the user's settings (the window's rule presets)
// is ever found.
using Environment = std::map<std::string, std::optional<std::string>>;

// With `stdoutFile`, standard output goes to that file instead of being
// captured; with `stdinFile`, standard input comes from that file instead
// of /dev/null.
RunResult runCli(const std::vector<std::string>& arguments, const Environment& environment = {},
                 const std::string& program = VELKORAN_CLI, const std::string& stdoutFile = {},
                 const std::string& stdinFile = {});

using velkoran::testing::ScratchFolder;

// Copies the built tool into `folder` beside a copy of `dataFolder`'s
// "ships" and "pics" folders, so that the copy's program folder holds that
// catalogue. Returns the copied program's path.
std::string copyProgram(const ScratchFolder& folder, const std::filesystem::path& dataFolder);

// Writes `bytes` into the file `path` as they stand.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

} // namespace velkoran::clitest
