// Where the session saves when detection decides: a game's folder whose
// "teams" folder the game has not made yet, and an installed program whose
// folder may not be written. Each case runs in a child process, which sets
// the environment the session reads without touching the test's own.

#include "session/session.h"

#include "support/childprocess.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace velkoran {
namespace {

namespace fs = std::filesystem;
using velkoran::testing::inChildProcess;

using velkoran::testing::ScratchFolder;

// Lets anybody pass through a scratch folder, as the unprivileged child
// processes must.
void openToEveryone(const ScratchFolder& scratch) {
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

// Detects with the environment the child set, saves both teams and reports
// the label, the outcome and the files written, one per line.
std::string detectAndSave(const std::string& programFolder) {
    Session session(programFolder);
    session.readEnvironment();
    const SavingFolderChoice choice = session.detectSavingFolder();
    const SaveOutcome outcome = session.saveBothTeams("A", "B");
    std::string report = choice.label + "\n" + outcome.message + "\n";
    for (const std::string& path : outcome.written)
        report += path + "\n";
    return report;
}

TEST(SessionSaving, AGameFolderWithoutItsTeamsFolderGetsOne) {
    const ScratchFolder scratch("velkoran-saving-");
    openToEveryone(scratch);
    fs::create_directories(scratch / "program");
    fs::create_directories(scratch / "home/.uqm");
    fs::create_directories(scratch / "config");
    const std::string report = inChildProcess(false, [&] {
        ::setenv("HOME", (scratch / "home").c_str(), 1);
        ::unsetenv("UQM_CONFIG_DIR");
        ::umask(022);
        std::string both = detectAndSave(scratch / "program");
        // The game's own variable names its folder instead of ~/.uqm.
        ::setenv("UQM_CONFIG_DIR", (scratch / "config").c_str(), 1);
        both += detectAndSave(scratch / "program");
        return both;
    });
    EXPECT_EQ(report, "Ur-Quan Masters\nBoth teams saved.\n" + (scratch / "home/.uqm/teams/A.mle") + "\n" +
                          (scratch / "home/.uqm/teams/B.mle") + "\nUr-Quan Masters\nBoth teams saved.\n" +
                          (scratch / "config/teams/A.mle") + "\n" + (scratch / "config/teams/B.mle") + "\n");
    for (const char* teams : {"home/.uqm/teams", "config/teams"}) {
        SCOPED_TRACE(teams);
        struct stat status {};
        ASSERT_EQ(::stat((scratch / teams).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0755u);
        EXPECT_EQ(fs::file_size(scratch / (std::string(teams) + "/A.mle")), 69u);
    }
}

TEST(SessionSaving, AChosenFolderAndTeamsBesideTheProgramAreNeverMade) {
    const ScratchFolder scratch("velkoran-saving-");
    openToEveryone(scratch);
    fs::create_directories(scratch / "program");
    Session session(scratch / "program");
    const SavingFolderChoice choice = session.detectSavingFolder();
    EXPECT_EQ(choice.folder, scratch / "program");
    session.setSavingFolder(scratch / "chosen");
    const SaveOutcome outcome = session.saveTeam(Player::One, "A");
    EXPECT_EQ(outcome.message, "Invalid filename");
    EXPECT_FALSE(fs::exists(scratch / "chosen"));
    EXPECT_FALSE(fs::exists(scratch / "program/teams"));
}

TEST(SessionSaving, AReadOnlyProgramFolderSavesInTheUsersDataFolder) {
    // An installed program's folder belongs to the system. Run as an
    // unprivileged user, since root may write anywhere.
    const ScratchFolder scratch("velkoran-saving-");
    openToEveryone(scratch);
    fs::create_directories(scratch / "usr/share/velkoran");
    fs::create_directories(scratch / "data");
    fs::permissions(scratch / "usr/share/velkoran", fs::perms::owner_all | fs::perms::group_read |
                                                        fs::perms::group_exec | fs::perms::others_read |
                                                        fs::perms::others_exec);
    fs::permissions(scratch / "usr/share/velkoran", fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(scratch / "data", fs::perms::all);
    struct Case {
        const char* what;
        const char* dataHome; // nullptr: unset
        std::string teams;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", "data", scratch / "data/velkoran/teams"},
        {"the default under the home folder", nullptr, scratch / "data/home/.local/share/velkoran/teams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string report = inChildProcess(true, [&] {
            ::setenv("HOME", (scratch / "data/home").c_str(), 1);
            if (c.dataHome != nullptr)
                ::setenv("XDG_DATA_HOME", (scratch / c.dataHome).c_str(), 1);
            else
                ::unsetenv("XDG_DATA_HOME");
            return detectAndSave(scratch / "usr/share/velkoran");
        });
        EXPECT_EQ(report, "Can not autodetect. All will be saved in your data folder.\nBoth teams saved.\n" +
                              c.teams + "/A.mle\n" + c.teams + "/B.mle\n");
        EXPECT_EQ(fs::file_size(c.teams + "/B.mle"), 69u);
    }
    EXPECT_TRUE(fs::is_empty(scratch / "usr/share/velkoran"));
}

TEST(SessionSaving, AWritableProgramFolderKeepsItsTeamsFolder) {
    // A build folder may be written: nothing changes there.
    const ScratchFolder scratch("velkoran-saving-");
    openToEveryone(scratch);
    fs::create_directories(scratch / "program/teams");
    const std::string report = inChildProcess(false, [&] {
        ::setenv("HOME", (scratch / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
        return detectAndSave(scratch / "program");
    });
    EXPECT_EQ(report, "Can not autodetect. All will be saved in \"teams\" folder.\nBoth teams saved.\n" +
                          (scratch / "program/teams/A.mle") + "\n" + (scratch / "program/teams/B.mle") +
                          "\n");
    EXPECT_FALSE(fs::exists(scratch / "data"));
}

} // namespace
} // namespace velkoran
