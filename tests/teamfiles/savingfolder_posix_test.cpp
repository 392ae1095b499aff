// Detection on the disk and the environment of a POSIX system: links,
// HOME, the password database, the XDG variables.

#include "teamfiles/savingfolder.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pwd.h>
#include <unistd.h>

namespace velkoran {
namespace {

namespace fs = std::filesystem;

const char* const TeamsLabel = "Can not autodetect. All will be saved in \"teams\" folder.";
const char* const ProgramLabel = "Can not autodetect. All will be saved in program folder.";

SavingEnvironment posix(std::string home) {
    return {Platform::Posix, "", "", std::move(home), ""};
}

class TempTree : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root + "/program");
        fs::create_directories(root + "/home");
    }
    void touch(const std::string& path) { std::ofstream(root + "/" + path) << "x"; }
    SavingFolderChoice detect(bool hasSc3, bool hasP6014) const {
        return AutoDetectSavingFolder(root + "/program", posix(root + "/home"), hasSc3, hasP6014,
                                      isExistingFolder, isWritableFolder);
    }

    const testing::ScratchFolder folder{"velkoran-folder-"};
    const std::string root = folder.path();
};

TEST_F(TempTree, DetectionOnARealFolderTree) {
    EXPECT_EQ(detect(false, false).folder, root + "/program");

    // A file named like a folder is no folder.
    touch("program/teams");
    touch("home/.uqm");
    EXPECT_EQ(detect(false, false).folder, root + "/program");
    EXPECT_EQ(detect(false, false).label, ProgramLabel);

    fs::remove(root + "/program/teams");
    fs::create_directory(root + "/program/teams");
    EXPECT_EQ(detect(false, false).folder, root + "/program/teams");
    EXPECT_EQ(detect(false, false).label, TeamsLabel);

    fs::remove(root + "/home/.uqm");
    fs::create_directory(root + "/home/.uqm");
    EXPECT_EQ(detect(false, false).folder, root + "/home/.uqm/teams/");
    EXPECT_EQ(detect(true, false).folder, root + "/program/teams");

    // A link to a folder counts as the folder.
    fs::create_directory(root + "/elsewhere");
    fs::create_directory_symlink(root + "/elsewhere", root + "/home/.uqmhd");
    EXPECT_EQ(detect(false, false).folder, root + "/home/.uqmhd/teams/");
    EXPECT_EQ(detect(false, false).label, "Ur-Quan Masters HD");
}

TEST_F(TempTree, IsExistingFolderAcceptsOnlyDirectories) {
    touch("file");
    fs::create_symlink(root + "/nowhere", root + "/dangling");
    struct Case {
        std::string path;
        bool expected;
    };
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
    static constexpr const char* Names[] = {"HOME", "APPDATA", "UQM_CONFIG_DIR", "XDG_DATA_HOME"};
    void SetUp() override {
        for (const char* name : Names) {
            if (const char* value = std::getenv(name))
                saved[name] = value;
        }
    }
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
    EXPECT_EQ(currentSavingEnvironment().uqmConfigDir, "");
    EXPECT_EQ(currentSavingEnvironment().dataHome, "");
}

TEST_F(EnvironmentVariables, HomeFolderPrefersHomeThenThePasswordDatabase) {
    ::setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(homeFolder(), "/somewhere/else");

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
