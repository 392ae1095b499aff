// Detection on the disk and the environment of a POSIX system: links,
// HOME, the password database, the XDG variables.

#include "teamfiles/savingfolder.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace velkoran {
namespace {

namespace fs = std::filesystem;

// The two labels are compared with the detected text character for character, including the quotes
// around the word teams.
const char* const TeamsLabel = "Can not autodetect. All will be saved in \"teams\" folder.";
const char* const ProgramLabel = "Can not autodetect. All will be saved in program folder.";

// The initialiser goes by position: platform, APPDATA folder, UQM_CONFIG_DIR, home, XDG data
// folder. A new field placed between them would shift the values. uqmConfigDirRefused is not given
// here, so a test that needs it sets it afterwards.
SavingEnvironment posix(std::string home) {
    return {Platform::Posix, "", "", std::move(home), ""};
}

// GoogleTest builds a new fixture object for each test, so every test starts from its own scratch
// folder holding just an empty program folder and an empty home.
class TempTree : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root + "/program");
        fs::create_directories(root + "/home");
    }
    // The stream is a temporary that closes at the end of the statement, so the file is on the
    // disk before the next line runs. It makes no folders: the parent must exist already, and a
    // failed open goes unreported.
    void touch(const std::string& path) { std::ofstream(root + "/" + path) << "x"; }
    // Nothing is cached here. Each call asks the disk again through the real folder tests, so a
    // test can change the tree between two calls and see the new answer.
    SavingFolderChoice detect(bool hasSc3, bool hasP6014) const {
        return AutoDetectSavingFolder(root + "/program", posix(root + "/home"), hasSc3, hasP6014,
                                      isExistingFolder, isWritableFolder);
    }

    // Members are initialised in the order of declaration, and root reads folder.path(), so folder
    // has to stay above root.
    const testing::ScratchFolder folder{"velkoran-folder-"};
    const std::string root = folder.path();
};

// The tree grows step by step, and each check relies on what the steps before it left behind, so
// the blocks can not be reordered.
TEST_F(TempTree, DetectionOnARealFolderTree) {
    EXPECT_EQ(detect(false, false).folder, root + "/program");

    // A file named like a folder is no folder.
    touch("program/teams");
    touch("home/.uqm");
    EXPECT_EQ(detect(false, false).folder, root + "/program");
    EXPECT_EQ(detect(false, false).label, ProgramLabel);

    // The plain file has to go first, because it holds the name that the folder needs.
    fs::remove(root + "/program/teams");
    fs::create_directory(root + "/program/teams");
    EXPECT_EQ(detect(false, false).folder, root + "/program/teams");
    EXPECT_EQ(detect(false, false).label, TeamsLabel);

    fs::remove(root + "/home/.uqm");
    fs::create_directory(root + "/home/.uqm");
    // The game's folder now wins over program/teams. Its teams subfolder was not made, yet it is
    // part of the answer, which ends in a slash while the program's own folder does not.
    EXPECT_EQ(detect(false, false).folder, root + "/home/.uqm/teams/");
    // With Star Control 3 the game folders are passed over, so the same tree gives program/teams
    // again.
    EXPECT_EQ(detect(true, false).folder, root + "/program/teams");

    // A link to a folder counts as the folder.
    fs::create_directory(root + "/elsewhere");
    // The expected answer keeps the name of the link, .uqmhd, and not that of its target. It also
    // shows that the HD folder wins while .uqm still exists.
    fs::create_directory_symlink(root + "/elsewhere", root + "/home/.uqmhd");
    EXPECT_EQ(detect(false, false).folder, root + "/home/.uqmhd/teams/");
    EXPECT_EQ(detect(false, false).label, "Ur-Quan Masters HD");
}

TEST_F(TempTree, IsExistingFolderAcceptsOnlyDirectories) {
    touch("file");
    // The target is never made. A link can be created without one, and following it then leads to
    // nothing.
    fs::create_symlink(root + "/nowhere", root + "/dangling");
    struct Case {
        std::string path;
        bool expected;
    };
    // A trailing slash does no harm, while a path that runs through a plain file, a dangling link
    // and an empty path all count as no folder.
    const Case cases[] = {
        {root, true},
        {root + "/", true},
        {root + "/program", true},
        {root + "/file", false},
        {root + "/missing", false},
        {root + "/file/below", false},
        {root + "/dangling", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isExistingFolder(c.path), c.expected);
    }
}

// Lets a test set or unset the variables that detection reads, and
// restores them afterwards.
class EnvironmentVariables : public ::testing::Test {
protected:
    // SetUp and TearDown go through this list alone. A test that changes a further variable has to
    // add it here, or the change leaks into later tests.
    static constexpr const char* Names[] = {"HOME", "APPDATA", "UQM_CONFIG_DIR", "XDG_DATA_HOME",
                                            "VELKORAN_TEST_GAMES"};
    // The text is copied into a string at once, since a later setenv may invalidate the pointer
    // that getenv returned. A variable that is set but empty still gets an entry.
    void SetUp() override {
        for (const char* name : Names) {
            if (const char* value = std::getenv(name))
                saved[name] = value;
        }
    }
    // A name without an entry was unset before the test and is unset again, not set to an empty
    // text.
    void TearDown() override {
        for (const char* name : Names) {
            if (saved.count(name) != 0)
                ::setenv(name, saved[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    std::map<std::string, std::string> saved;
};

TEST_F(EnvironmentVariables, ThisSystemReadsTheGamesVariablesAndNotAppData) {
    ::setenv("HOME", "/home/u", 1);
    ::setenv("APPDATA", "/left/over/by/wine", 1);
    ::setenv("UQM_CONFIG_DIR", "/cfg/uqm", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    const SavingEnvironment environment = currentSavingEnvironment();
    EXPECT_TRUE(environment.platform == Platform::Posix);
    EXPECT_EQ(environment.appDataDir, "");
    EXPECT_EQ(environment.uqmConfigDir, "/cfg/uqm");
    EXPECT_EQ(environment.home, "/home/u");
    EXPECT_EQ(environment.dataHome, "/data");

    ::unsetenv("UQM_CONFIG_DIR");
    ::setenv("XDG_DATA_HOME", "", 1);
    // An unset variable and an empty one both read as empty text, and the second call sees the
    // changes made since the first.
    EXPECT_EQ(currentSavingEnvironment().uqmConfigDir, "");
    EXPECT_EQ(currentSavingEnvironment().dataHome, "");
}

TEST(ExpandUqmConfigDir, ExpandsAsTheGameDoes) {
    const std::map<std::string, std::string> variables = {
        {"HOME", "/home/ann"},
        {"XDG_CONFIG_HOME", "/home/ann/.config"},
        {"GAMES", "/srv/games/"},
        {"TILDE", "~/from-tilde"},
        {"EMPTY", ""},
        {"1x", "/digit"},
        {"A B", "/spaced"},
    };
    // An unknown name gives an empty string, so the expansion can not tell an unset variable from
    // an empty one.
    const VariableLookup lookup = [&](const std::string& name) {
        const auto found = variables.find(name);
        return found != variables.end() ? found->second : std::string();
    };
    // Rows that leave out the last two fields get an ordinary home and current folder. The home
    // for "~" comes from here, while "$HOME" goes through the lookup, so "~/uqm" can be refused
    // for an empty home although HOME has a value.
    struct Case {
        const char* value;
        std::optional<std::string> folder; // nothing: the game refuses the value
        std::string home = "/home/ann";
        std::string current = "/work/here";
    };
    // The rows fix the order of the steps: variables, then "~", then the current folder, then "."
    // and "..". With home "rel-home", "~/uqm" becomes "rel-home/uqm", which is relative and so
    // ends as "/work/here/rel-home/uqm". "${HOME}/$TILDE" keeps its "~", because after the
    // variables it no longer stands at the start.
    const Case cases[] = {
        // As it stands.
        {"/cfg/uqm", "/cfg/uqm"},
        {"/cfg/uqm/", "/cfg/uqm/"},
        // The home folder: only "~/" at the start.
        {"~/uqm", "/home/ann/uqm"},
        {"~/", "/home/ann/"},
        {"~", std::nullopt},
        {"~ann/uqm", std::nullopt},
        {"~/uqm", std::nullopt, ""},
        {"~/uqm", "/home/ann/uqm", "/home/ann/"},
        {"~/uqm", "/work/here/rel-home/uqm", "rel-home"},
        {"/opt/~/uqm", "/opt/~/uqm"},
        {"a~/uqm", "/work/here/a~/uqm"},
        // Variables, with and without braces; a name runs over letters,
        // digits and "_".
        {"$HOME/.uqm", "/home/ann/.uqm"},
        {"${XDG_CONFIG_HOME}/uqm", "/home/ann/.config/uqm"},
        {"${GAMES}uqm", "/srv/games/uqm"},
        {"$GAMES/uqm", "/srv/games/uqm"},
        {"$HOME.d", "/home/ann.d"},
        {"$HOME-2", "/home/ann-2"},
        {"$1x/uqm", "/digit/uqm"},
        {"${A B}/uqm", "/spaced/uqm"},
        {"$HOME$HOME", "/home/ann/home/ann"},
        // Unset or empty variables give nothing, as in a shell; a "$"
        // without a name vanishes.
        {"$UNSET/uqm", "/uqm"},
        {"${UNSET}/uqm", "/uqm"},
        {"$EMPTY/uqm", "/uqm"},
        {"/cost$/uqm", "/cost/uqm"},
        {"${}/uqm", "/uqm"},
        {"${UNCLOSED/uqm", std::nullopt},
        // "~" is looked at after the variables, and a value is not expanded
        // twice.
        {"$TILDE", "/home/ann/from-tilde"},
        {"${HOME}/$TILDE", "/home/ann/~/from-tilde"},
        // Relative values are taken from the current folder.
        {"uqm-config", "/work/here/uqm-config"},
        {"./uqm", "/work/here/uqm"},
        {"uqm", "/uqm", "/home/ann", "/"},
        {"uqm", std::nullopt, "/home/ann", ""},
        {"$UNSET", "/work/here/"},
        // "." and ".." by name; repeated slashes become one.
        {"/a/./b/../c", "/a/c"},
        {"/a/b/..", "/a"},
        {"/a/..", "/"},
        {"../uqm", "/work/uqm"},
        {"/..", std::nullopt},
        {"/a/../..", std::nullopt},
        {"//cfg///uqm//", "/cfg/uqm/"},
        {"~//uqm", "/home/ann/uqm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " (home \"" + c.home + "\", in \"" + c.current + "\")");
        EXPECT_EQ(expandUqmConfigDir(c.value, lookup, c.home, c.current), c.folder);
    }
}

TEST_F(EnvironmentVariables, UqmConfigDirIsReadExpanded) {
    ::setenv("HOME", "/home/u", 1);
    ::setenv("VELKORAN_TEST_GAMES", "/srv/games", 1);
    // The relative row depends on where the tests are started, so its expected folder is built
    // from the real current folder.
    const std::string current = fs::current_path().string();
    struct Case {
        const char* value; // nullptr: unset
        std::string folder;
        bool refused;
    };
    const Case cases[] = {
        {"~/uqm", "/home/u/uqm", false},
        {"${VELKORAN_TEST_GAMES}/uqm", "/srv/games/uqm", false},
        {"uqm-here", current + "/uqm-here", false},
        // The game would refuse it and not start: no folder of its own.
        {"~other/uqm", "~other/uqm", true},
        // Empty counts as unset.
        {"", "", false},
        {nullptr, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        // setenv must not be given a null pointer, so the unset row takes the other branch. Either
        // way the value of the row before is gone.
        if (c.value != nullptr)
            ::setenv("UQM_CONFIG_DIR", c.value, 1);
        else
            ::unsetenv("UQM_CONFIG_DIR");
        const SavingEnvironment environment = currentSavingEnvironment();
        // For a refused value the text is kept unexpanded, "~other/uqm", and the flag alone tells
        // that it is no usable folder.
        EXPECT_EQ(environment.uqmConfigDir, c.folder);
        EXPECT_EQ(environment.uqmConfigDirRefused, c.refused);
    }
}

TEST_F(TempTree, ARefusedUqmConfigDirLeavesTheGameWithoutAFolder) {
    // ~/.uqm exists, but the game reads UQM_CONFIG_DIR first and, refusing
    // it, never starts: the HD edition's folder is the one found.
    fs::create_directories(root + "/home/.uqm");
    SavingEnvironment environment = posix(root + "/home");
    environment.uqmConfigDir = "~other";
    environment.uqmConfigDirRefused = true;
    // This lambda hides the fixture's detect, which would build an environment without the
    // refusal. It holds the environment by reference.
    const auto detect = [&] {
        return AutoDetectSavingFolder(root + "/program", environment, false, false, isExistingFolder,
                                      isWritableFolder);
    };
    EXPECT_EQ(detect().folder, root + "/program");
    fs::create_directories(root + "/home/.uqmhd");
    EXPECT_EQ(detect().folder, root + "/home/.uqmhd/teams/");
    EXPECT_TRUE(detect().game == DetectedGame::UrQuanMastersHd);
}

TEST_F(EnvironmentVariables, HomeFolderPrefersHomeThenThePasswordDatabase) {
    ::setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(homeFolder(), "/somewhere/else");

    // getpwuid returns storage that a later call may overwrite, so the folder is copied into a
    // string before homeFolder runs.
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const std::string fromDatabase = entry->pw_dir;
    ::unsetenv("HOME");
    EXPECT_EQ(homeFolder(), fromDatabase);
    ::setenv("HOME", "", 1);
    EXPECT_EQ(homeFolder(), fromDatabase);
}

} // namespace
} // namespace velkoran
