// Finding the game's content folder: each situation of a player's machine
// is a set of files that exist and the environment the search is given.

#include "gamecontent/contentfolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velkoran {
namespace {

// Runs findContentFolder against described machines instead of the real disk. A Machine lists the
// existing file paths and the strings the search starts from, and searchOn turns it into a
// ContentSearch whose two callbacks answer from that list. One test compares the folder found for
// a table of machines; the other compares the problems reported and their wording. The table fills
// Machine by position, so reordering its fields changes the meaning of the rows.
struct Machine {
    Platform platform = Platform::Posix;
    std::set<std::string> files{}; // every file that exists; folders are implied
    std::string chosen{};
    std::string home{};
    std::string registryExecutable{};
    std::string programFiles{};
    std::string programFilesX86{};
};

ContentSearch searchOn(const Machine& machine) {
    ContentSearch search;
    search.platform = machine.platform;
    search.chosen = machine.chosen;
    search.home = machine.home;
    search.registryExecutable = machine.registryExecutable;
    search.programFiles = machine.programFiles;
    search.programFilesX86 = machine.programFilesX86;
    // The callbacks capture the set by value, so the returned search keeps its own copies. It
    // stays valid after this function returns, and a later change to machine.files does not reach
    // it.
    const std::set<std::string> files = machine.files;
    // A path matches only as a whole string, so the Windows rows must be spelled with the
    // backslashes the search builds. A folder's own path is not in the set: with
    // "/games/uqm/content/version" listed, asking for "/games/uqm/content" gives false.
    search.exists = [files](const std::string& path) { return files.contains(path); };
    search.isFile = [files](const std::string& path) { return files.contains(path); };
    return search;
}

// Precedence is proved only by rows that have more than one candidate: the choice over
// /usr/share/games, that folder over /usr/local, and the registry over %ProgramFiles%. A row with
// a single file shows just that its place is looked at.
TEST(ContentFolder, IsFoundInTheGamesOrder) {
    struct Case {
        const char* name;
        Machine machine;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"Debian's package", {Platform::Posix, {"/usr/share/games/uqm/content/version"}}, "/usr/share/games/uqm/content"},
        {"Arch's package", {Platform::Posix, {"/usr/share/uqm/content/version"}}, "/usr/share/uqm/content"},
        {"Debian's wins over a build under /usr/local",
         {Platform::Posix, {"/usr/local/share/games/uqm/content/version", "/usr/share/games/uqm/content/version"}},
         "/usr/share/games/uqm/content"},
        {"a build under /usr/local", {Platform::Posix, {"/usr/local/share/uqm/content/version"}},
         "/usr/local/share/uqm/content"},
        {"the HD edition's package", {Platform::Posix, {"/usr/share/games/uqm-hd/content/version"}},
         "/usr/share/games/uqm-hd/content"},
        {"a folder without the version file is no content",
         {Platform::Posix, {"/usr/share/games/uqm/content/packages/uqm-0.8.0-content.uqm"}}, std::nullopt},
        {"the player's choice comes first",
         {Platform::Posix, {"/usr/share/games/uqm/content/version", "/games/uqm/content/version"}, "/games/uqm/content"},
         "/games/uqm/content"},
        {"the player chose the game's folder",
         {Platform::Posix, {"/games/uqm/content/version"}, "/games/uqm"}, "/games/uqm/content"},
        {"the player chose the game's executable",
         {Platform::Posix, {"/games/uqm/uqm", "/games/uqm/content/version"}, "/games/uqm/uqm"}, "/games/uqm/content"},
        {"a choice under the home folder",
         {Platform::Posix, {"/home/ann/uqm/content/version"}, "~/uqm", "/home/ann"}, "/home/ann/uqm/content"},
        {"a choice that holds no content falls back on the installed game",
         {Platform::Posix, {"/usr/share/uqm/content/version"}, "/tmp/elsewhere"}, "/usr/share/uqm/content"},
        {"the Windows installer's folder from the registry",
         {Platform::Windows,
          {"D:\\Games\\UQM\\content\\version"},
          "",
          "",
          "D:\\Games\\UQM\\bin\\uqm.exe",
          "C:\\Program Files"},
         "D:\\Games\\UQM\\content"},
        {"the content beside the registry's executable",
         {Platform::Windows, {"D:\\UQM\\content\\version"}, "", "", "D:\\UQM\\uqm.exe"}, "D:\\UQM\\content"},
        {"%ProgramFiles% when the registry names nothing",
         {Platform::Windows,
          {"C:\\Program Files\\The Ur-Quan Masters\\content\\version"},
          "",
          "",
          "",
          "C:\\Program Files",
          "C:\\Program Files (x86)"},
         "C:\\Program Files\\The Ur-Quan Masters\\content"},
        {"%ProgramFiles(x86)% last",
         {Platform::Windows,
          {"C:\\Program Files (x86)\\The Ur-Quan Masters\\content\\version"},
          "",
          "",
          "",
          "C:\\Program Files",
          "C:\\Program Files (x86)"},
         "C:\\Program Files (x86)\\The Ur-Quan Masters\\content"},
        {"the registry wins over %ProgramFiles%",
         {Platform::Windows,
          {"C:\\Program Files\\The Ur-Quan Masters\\content\\version", "E:\\uqm\\content\\version"},
          "",
          "",
          "E:\\uqm\\bin\\uqm.exe",
          "C:\\Program Files"},
         "E:\\uqm\\content"},
        {"a chosen executable on Windows",
         {Platform::Windows, {"F:\\uqm\\uqm.exe", "F:\\uqm\\content\\version"}, "F:\\uqm\\uqm.exe"},
         "F:\\uqm\\content"},
        {"Linux folders are not looked at on Windows",
         {Platform::Windows, {"/usr/share/games/uqm/content/version"}}, std::nullopt},
        {"nothing set on Windows", {Platform::Windows, {}}, std::nullopt},
    };
    // Only the folder is compared here, so a row passes even if problems were reported on the way,
    // as with the choice that holds no content.
    for (const Case& c : cases)
        EXPECT_EQ(findContentFolder(searchOn(c.machine)).folder, c.found) << c.name;
}

// The registry and the x86 folder are left empty, so they add no place to the list in the message.
TEST(ContentFolder, SaysWhatWasNotFoundAndWhere) {
    Machine machine;
    machine.platform = Platform::Windows;
    machine.chosen = "G:\\nothing";
    machine.programFiles = "C:\\Program Files";
    const ContentFolderFound found = findContentFolder(searchOn(machine));
    // The problems are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(found.problems.size(), 2u);
    EXPECT_EQ(contentProblemText(found.problems[0]),
              "The folder \"G:\\nothing\" holds no game content (no file named \"version\").");
    // The places stand in the order of the search: the chosen folder, the content folder inside
    // it, then the one under %ProgramFiles%.
    EXPECT_EQ(contentProblemText(found.problems[1]),
              "The game's content was not found: no folder with a file named \"version\" in \"G:\\nothing\", "
              "\"G:\\nothing\\content\", \"C:\\Program Files\\The Ur-Quan Masters\\content\".");

    // Now the last place holds content. A new search has to be made because the earlier one kept
    // its own copy of the empty set. The general "not found" problem goes away, while the one
    // about the choice stays.
    machine.files = {"C:\\Program Files\\The Ur-Quan Masters\\content\\version"};
    const ContentFolderFound fallback = findContentFolder(searchOn(machine));
    ASSERT_EQ(fallback.problems.size(), 1u) << "the choice is still said to hold nothing";
    EXPECT_EQ(fallback.problems[0].kind, ContentProblemKind::ChosenNotContent);
}

} // namespace
} // namespace velkoran
