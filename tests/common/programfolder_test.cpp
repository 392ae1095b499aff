/*
 * Pins how paths are joined and how the data folder is found from the executable's folder. Both
 * functions take the platform as an argument, so the Windows and the Posix rules are tested on
 * either system. The data folder cases replace the disk with a set of folder names, so the outcome
 * doesn't depend on the machine that runs them.
 */
#include "common/programfolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velkoran {
namespace {

TEST(JoinPath, PutsExactlyOneSeparatorBetweenFolderAndName) {
    struct Case {
        Platform platform;
        const char* folder;
        const char* relative;
        const char* joined;
    };
    // Trailing separators of the folder shrink to one, so "/tmp/x//" and "T.mle" give
    // "/tmp/x/T.mle". An empty folder still gets its separator and yields a path at the root. On
    // Windows the slashes of the relative part turn into backslashes while the folder part keeps
    // its own, hence the mixed "D:/games\T.mle".
    const Case cases[] = {
        {Platform::Posix, "/opt/v", "ships/uqm.csv", "/opt/v/ships/uqm.csv"},
        {Platform::Posix, "/home/u/.uqm/teams/", "Random Team 1.mle", "/home/u/.uqm/teams/Random Team 1.mle"},
        {Platform::Posix, "/tmp/x//", "T.mle", "/tmp/x/T.mle"},
        {Platform::Posix, "/", "teams", "/teams"},
        {Platform::Posix, "", "T.mle", "/T.mle"},
        {Platform::Posix, "relative", "a\\b", "relative/a\\b"}, // a backslash is a name character here
        {Platform::Windows, "C:\\Velkoran", "ships/uqm.csv", "C:\\Velkoran\\ships\\uqm.csv"},
        {Platform::Windows, "C:\\Users\\u\\AppData\\Roaming\\uqm\\teams\\", "T.mle",
         "C:\\Users\\u\\AppData\\Roaming\\uqm\\teams\\T.mle"},
        {Platform::Windows, "C:\\", "teams", "C:\\teams"},
        {Platform::Windows, "D:/games/", "T.mle", "D:/games\\T.mle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(joinPath(c.folder, c.relative, c.platform), c.joined);
    }
}

TEST(DataFolderFor, FindsTheDataOfABuildAndOfAnInstalledProgram) {
    struct Case {
        const char* what;
        Platform platform;
        const char* executable;
        std::set<std::string> folders;
        const char* dataFolder;
    };
    // The order of the search shows in the cases with several folders: data beside the executable
    // comes first, then the share folder next to the executable's folder on Posix, then the
    // executable's folder as the fallback. An empty executable folder means unknown and gives an
    // empty result, even where a share folder exists at the root.
    const Case cases[] = {
        {"a build folder: data beside the executable",
         Platform::Posix,
         "/src/build/release/bin",
         {"/src/build/release/bin/ships", "/src/build/release/bin/pics"},
         "/src/build/release/bin"},
        {"installed under /usr", Platform::Posix, "/usr/bin", {"/usr/share/velkoran"}, "/usr/share/velkoran"},
        {"installed under any prefix",
         Platform::Posix,
         "/home/u/.local/bin",
         {"/home/u/.local/share/velkoran"},
         "/home/u/.local/share/velkoran"},
        {"an unpacked package",
         Platform::Posix,
         "/tmp/x/usr/bin",
         {"/tmp/x/usr/share/velkoran"},
         "/tmp/x/usr/share/velkoran"},
        {"data beside the executable wins",
         Platform::Posix,
         "/opt/v/bin",
         {"/opt/v/bin/ships", "/opt/v/share/velkoran"},
         "/opt/v/bin"},
        {"neither: the executable's folder", Platform::Posix, "/opt/v/bin", {}, "/opt/v/bin"},
        {"at the root", Platform::Posix, "/", {"/share/velkoran"}, "/share/velkoran"},
        {"unknown executable", Platform::Posix, "", {"/share/velkoran", "/ships"}, ""},
        {"Windows: beside the executable",
         Platform::Windows,
         "C:\\Velkoran",
         {"C:\\Velkoran\\ships"},
         "C:\\Velkoran"},
        // A Windows program keeps its data beside it, always.
        {"Windows: no share folder beside a bin folder",
         Platform::Windows,
         "C:\\Velkoran\\bin",
         {"C:\\Velkoran\\share\\velkoran"},
         "C:\\Velkoran\\bin"},
        {"Windows: neither", Platform::Windows, "D:\\Games\\Velkoran", {}, "D:\\Games\\Velkoran"},
        {"Windows: at the root of a drive", Platform::Windows, "E:\\", {"E:\\share\\velkoran"}, "E:\\"},
        {"Windows: unknown executable", Platform::Windows, "", {"\\ships"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The set compares exact strings, so dataFolderFor has to ask for normalized paths. From
        // "/usr/bin" it must form "/usr/share/velkoran"; "/usr/bin/../share/velkoran" would name
        // the same folder on a disk but isn't found here.
        const FolderTest isFolder = [&c](const std::string& path) { return c.folders.count(path) != 0; };
        EXPECT_EQ(dataFolderFor(c.executable, isFolder, c.platform), c.dataFolder);
    }
}

} // namespace
} // namespace velkoran
