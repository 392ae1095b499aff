#include "teamfiles/savingfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <set>
#include <unistd.h>

namespace velkoran {
namespace {

namespace fs = std::filesystem;

const char* const TeamsLabel = "Can not autodetect. All will be saved in \"teams\" folder.";
const char* const ProgramLabel = "Can not autodetect. All will be saved in program folder.";

FolderTest folders(std::set<std::string> existing) {
    return [existing = std::move(existing)](const std::string& path) { return existing.count(path) != 0; };
}

TEST(AutoDetectSavingFolder, SituationsGiveTheirFolderAndLabel) {
    struct Case {
        const char* what;
        std::string appData;
        std::string home;
        bool hasSc3, hasP6014;
        std::set<std::string> existing;
        std::string folder, label;
    };
    const Case cases[] = {
        {"nothing exists: program folder", "", "/home/u", false, false, {}, "/opt/v", ProgramLabel},
        {"teams beside the program", "", "/home/u", false, false, {"/opt/v/teams"}, "/opt/v/teams", TeamsLabel},
        {"home: The Ur-Quan Masters", "", "/home/u", false, false, {"/opt/v/teams", "/home/u/.uqm"},
         "/home/u/.uqm/teams/", "Ur-Quan Masters"},
        {"home: uqm and uqmhd, no Project 6014 ships", "", "/home/u", false, false,
         {"/home/u/.uqm", "/home/u/.uqmhd", "/home/u/.uqmmod"}, "/home/u/.uqmhd/teams/", "Ur-Quan Masters HD"},
        {"home: Project 6014 wins with its ships", "", "/home/u", false, true,
         {"/home/u/.uqm", "/home/u/.uqmhd", "/home/u/.uqmmod"}, "/home/u/.uqmmod/teams/", "Project 6014"},
        {"home: uqmmod only, no Project 6014 ships", "", "/home/u", false, false,
         {"/opt/v/teams", "/home/u/.uqmmod"}, "/opt/v/teams", TeamsLabel},
        {"Star Control 3 never looks for game folders", "", "/home/u", true, true,
         {"/home/u/.uqm", "/home/u/.uqmhd", "/home/u/.uqmmod"}, "/opt/v", ProgramLabel},
        {"Star Control 3 with teams beside the program", "/appdata", "/home/u", true, false,
         {"/opt/v/teams", "/appdata/uqm"}, "/opt/v/teams", TeamsLabel},
        {"the teams subfolder is not needed", "", "/home/u", false, false, {"/home/u/.uqm"},
         "/home/u/.uqm/teams/", "Ur-Quan Masters"},
        {"APPDATA set: its folders without dots", "/appdata", "/home/u", false, false,
         {"/appdata/uqm", "/home/u/.uqmhd"}, "/appdata/uqm/teams/", "Ur-Quan Masters"},
        {"APPDATA set: HD edition", "/appdata", "/home/u", false, true, {"/appdata/uqm", "/appdata/uqmhd"},
         "/appdata/uqmhd/teams/", "Ur-Quan Masters HD"},
        {"APPDATA set: Project 6014", "/appdata", "", false, true, {"/appdata/uqmmod"},
         "/appdata/uqmmod/teams/", "Project 6014"},
        {"no APPDATA and no home: nothing at the root", "", "", false, true, {"/.uqm", "/.uqmhd", "/.uqmmod"},
         "/opt/v", ProgramLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SavingFolderChoice choice =
            AutoDetectSavingFolder("/opt/v", c.appData, c.home, c.hasSc3, c.hasP6014, folders(c.existing));
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.label, c.label);
    }
}

TEST(AutoDetectSavingFolder, UnknownProgramFolderLeavesTheFolderEmpty) {
    // An empty folder makes every save refuse instead of writing at the root.
    const SavingFolderChoice choice = AutoDetectSavingFolder("", "", "", false, false, folders({"/teams"}));
    EXPECT_EQ(choice.folder, "");
    EXPECT_EQ(choice.label, ProgramLabel);
}

class TempTree : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velkoran-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root + "/program");
        fs::create_directories(root + "/home");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void touch(const std::string& path) { std::ofstream(root + "/" + path) << "x"; }
    SavingFolderChoice detect(bool hasSc3, bool hasP6014) const {
        return AutoDetectSavingFolder(root + "/program", "", root + "/home", hasSc3, hasP6014, isExistingFolder);
    }

    std::string root;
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

// Sets or unsets HOME for one test and restores it afterwards.
class HomeVariable : public testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME"))
            saved = home;
    }
    void TearDown() override {
        if (saved)
            ::setenv("HOME", saved->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    std::optional<std::string> saved;
};

TEST_F(HomeVariable, HomeFolderPrefersHomeThenThePasswordDatabase) {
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
