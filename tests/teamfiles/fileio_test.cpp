#include "teamfiles/fileio.h"

#include "common/errorbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace velkoran {
namespace {

// The messages of the Windows error codes, which every system's saves use.
TEST(WindowsErrorMessage, NamedCodesAndTheRest) {
    struct Case {
        unsigned long code;
        const char* message;
    };
    const Case cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {0, "I/O error 0"},
        {1, "I/O error 1"},
        {6, "I/O error 6"},
        {32, "I/O error 32"},
        {112, "I/O error 112"},
        {123, "I/O error 123"},
        {206, "I/O error 206"},
        {1117, "I/O error 1117"},
        {4294967295ul, "I/O error 4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(windowsErrorMessage(c.code), c.message);
    }
    // The error box adds its period to every one of them.
    EXPECT_EQ(errorBoxText(windowsErrorMessage(3)), "Invalid filename.");
    EXPECT_EQ(errorBoxText(windowsErrorMessage(112)), "I/O error 112.");
}

// A save writes a temporary file beside its target first: the game must
// never list it, two saves of one process must not pick the same name, and
// the name says which process wrote it.
TEST(TemporaryFileName, IsHiddenFromTheGameAndNewEachTimeAndNamesItsProcess) {
    const std::regex shape(R"(\.velkoran-00001092[0-9a-f]{8}\.tmp)");
    std::set<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = temporaryFileName(4242);
        ASSERT_TRUE(std::regex_match(name, shape)) << name;
        EXPECT_EQ(temporaryFileOwner(name), 4242u);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_EQ(temporaryFileOwner(temporaryFileName(0xFFFFFFFFu)), 0xFFFFFFFFu);
}

// Only the program's own temporary files are ever taken for stale ones.
TEST(TemporaryFileOwner, ReadsOnlyTheProgramsOwnForm) {
    struct Case {
        const char* what;
        std::string name;
        std::optional<std::uint32_t> owner;
    };
    const Case cases[] = {
        {"a temporary file", ".velkoran-0000109200c0ffee.tmp", 4242u},
        {"an earlier version's", ".velkoran-9f3c21aa0b1d2e3f.tmp", 0x9f3c21aau},
        {"upper-case digits", ".velkoran-0000109200C0FFEE.tmp", std::nullopt},
        {"15 digits", ".velkoran-0000109200c0ffe.tmp", std::nullopt},
        {"17 digits", ".velkoran-0000109200c0ffee0.tmp", std::nullopt},
        {"another letter", ".velkoran-0000109200c0ffeg.tmp", std::nullopt},
        {"another end", ".velkoran-0000109200c0ffee.mle", std::nullopt},
        {"without the dot", "velkoran-0000109200c0ffee.tmp", std::nullopt},
        {"another program's", ".other-0000109200c0ffee.tmp", std::nullopt},
        {"a team file", "Random Team 1.mle", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(temporaryFileOwner(c.name), c.owner);
    }
}

// Why a saving folder cannot be reached, found by walking up its path; the
// inspector stands for the disk, so both systems' paths are checked here.
TEST(BrokenFolderWords, NamesTheTopmostMissingFolderOrTheFileInTheWay) {
    struct Case {
        const char* what;
        Platform platform;
        std::string folder;
        std::map<std::string, PathKind> disk; // any other path is missing
        std::optional<std::string> text;
    };
    using enum PathKind;
    const Case cases[] = {
        {"the chosen folder is missing",
         Platform::Posix,
         "/home/ann/teams",
         {{"/home/ann", Folder}},
         "The folder \"/home/ann/teams\" does not exist."},
        {"a trailing slash is no part of the name",
         Platform::Posix,
         "/home/ann/.uqm/teams/",
         {{"/home/ann", Folder}},
         "The folder \"/home/ann/.uqm\" does not exist."},
        {"a file stands where the folder belongs",
         Platform::Posix,
         "/home/ann/.uqm/teams/",
         {{"/home/ann/.uqm/teams", File}},
         "\"/home/ann/.uqm/teams\" is a file, not a folder."},
        {"a file further up",
         Platform::Posix,
         "/home/ann/plain/a/b",
         {{"/home/ann/plain", File}},
         "\"/home/ann/plain\" is a file, not a folder."},
        {"a pipe", Platform::Posix, "/tmp/pipe", {{"/tmp/pipe", Other}}, "\"/tmp/pipe\" is not a folder."},
        {"nothing is broken",
         Platform::Posix,
         "/home/ann/teams",
         {{"/home/ann/teams", Folder}},
         std::nullopt},
        {"the system will not say",
         Platform::Posix,
         "/root/secret/teams",
         {{"/root/secret/teams", Unknown}},
         std::nullopt},
        {"missing up to the root",
         Platform::Posix,
         "/media/stick/teams",
         {{"/", Folder}},
         "The folder \"/media\" does not exist."},
        {"a relative folder stops at its first part",
         Platform::Posix,
         "teams/new",
         {},
         "The folder \"teams\" does not exist."},
        {"Windows: a game's folder",
         Platform::Windows,
         "C:\\Users\\Ann\\AppData\\Roaming\\uqm\\teams\\",
         {{"C:\\Users\\Ann\\AppData\\Roaming", Folder}},
         "The folder \"C:\\Users\\Ann\\AppData\\Roaming\\uqm\" does not exist."},
        {"Windows: a missing drive",
         Platform::Windows,
         "Q:\\teams",
         {},
         "The folder \"Q:\\\" does not exist."},
        {"Windows: either separator",
         Platform::Windows,
         "C:\\x/plain/teams",
         {{"C:\\x/plain", File}},
         "\"C:\\x/plain\" is a file, not a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> asked;
        const PathInspector inspect = [&](const std::string& path) {
            asked.push_back(path);
            const auto found = c.disk.find(path);
            return found != c.disk.end() ? found->second : Missing;
        };
        const std::optional<Message> broken = brokenFolderWords(c.folder, inspect, c.platform);
        EXPECT_EQ(broken ? std::optional(messageText(*broken)) : std::nullopt, c.text);
        // Every path asked about is a folder on the way, never below it.
        for (const std::string& path : asked)
            EXPECT_TRUE(c.folder.starts_with(path)) << path;
    }
}

} // namespace
} // namespace velkoran
