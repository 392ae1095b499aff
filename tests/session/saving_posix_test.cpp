// Where the session saves when detection decides: a game's folder whose
// "teams" folder the game has not made yet, and an installed program whose
// folder may not be written. Each case runs in a child process, which sets
// the environment the session reads without touching the test's own.

#include "session/session.h"

#include "support/childprocess.h"
#include "support/scratchfolder.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace velkoran {
namespace {

namespace fs = std::filesystem;
using velkoran::testing::ensureGuiApplication;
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

// The outcome's kind, message and detail lines.
std::string describe(const SaveOutcome& outcome) {
    const char* kind = outcome.kind == SaveOutcome::Kind::Saved     ? "Saved: "
                       : outcome.kind == SaveOutcome::Kind::Refused ? "Refused: "
                                                                    : "Failed: ";
    return kind + outcome.message + (outcome.detail.empty() ? "" : "\n" + outcome.detail);
}

TEST(SessionSaving, FailuresNameTheFolderAndTheReason) {
    // Each situation as a user meets it through detection or a chosen
    // folder; run as an unprivileged user, since root may write anywhere.
    const ScratchFolder scratch("velkoran-saving-");
    openToEveryone(scratch);
    fs::create_directories(scratch / "program");
    fs::create_directories(scratch / "locked");
    fs::permissions(scratch / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(scratch / "file-home/.uqm");
    std::ofstream(scratch / "file-home/.uqm/teams") << "x";
    struct Case {
        const char* what;
        std::string home;   // HOME for detection, or "" for the chosen folder below
        std::string chosen; // a chosen folder
        std::string outcome;
    };
    const Case cases[] = {
        {"a chosen folder that does not exist", "", scratch / "gone",
         "Failed: Invalid filename\nThe folder \"" + (scratch / "gone") + "\" does not exist."},
        {"a chosen folder without write access", "", scratch / "locked",
         "Failed: File access denied\nCould not write \"" + (scratch / "locked/A.mle") +
             "\": Permission denied."},
        {"the game's teams path is a file", scratch / "file-home", "",
         "Failed: Invalid filename\n\"" + (scratch / "file-home/.uqm/teams") + "\" is a file, not a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string report = inChildProcess(true, [&] {
            Session session(scratch / "program");
            if (!c.home.empty()) {
                ::setenv("HOME", c.home.c_str(), 1);
                ::unsetenv("UQM_CONFIG_DIR");
                session.readEnvironment();
                session.detectSavingFolder();
            } else {
                session.setSavingFolder(c.chosen);
            }
            return describe(session.saveBothTeams("A", "B"));
        });
        EXPECT_EQ(report, c.outcome);
    }
}

TEST(SessionSaving, ProjectShipsAreNeverSavedWhereTheUrQuanMastersDropsThem) {
    ensureGuiApplication();
    const ScratchFolder scratch("velkoran-saving-");
    openToEveryone(scratch);
    fs::create_directories(scratch / "program");
    fs::create_directories(scratch / "home/.uqm");
    const std::string uqmTeams = scratch / "home/.uqm/teams";
    const std::string report = inChildProcess(false, [&] {
        ::setenv("HOME", (scratch / "home").c_str(), 1);
        ::unsetenv("UQM_CONFIG_DIR");
        Session session(scratch / "program");
        session.readEnvironment();
        if (!session.loadCatalogue(VELKORAN_TEST_DATA "/p6014/ships/uqm.csv"))
            return std::string("the catalogue did not load");
        // Ship numbers 26 (Survey Cutter) and 29 (Relay Drone) are
        // Project 6014's own.
        if (!session.setTeam(Player::One, Team{26, 29, 1}))
            return std::string("team 1 was refused");
        if (!session.setTeam(Player::Two, Team{2, 3}))
            return std::string("team 2 was refused");
        std::string lines = session.detectSavingFolder().label + "\n";
        lines += describe(session.saveBothTeams("A", "B")) + "\n";
        lines += describe(session.saveTeam(Player::One, "A", "B")) + "\n";
        lines += describe(session.saveTeam(Player::Two, "B", "A")) + "\n";
        // Project 6014's folder keeps them.
        fs::create_directories(scratch / "home/.uqmmod");
        lines += session.detectSavingFolder().label + "\n";
        lines += describe(session.saveBothTeams("A", "B")) + "\n";
        // So does a folder chosen by hand, even the game's own.
        session.setSavingFolder(uqmTeams);
        lines += describe(session.saveTeam(Player::One, "Chosen", "B")) + "\n";
        return lines;
    });
    const std::string refusal =
        "Refused: Team 1 holds Project 6014 ships (Survey Cutter, Relay Drone), which The Ur-Quan Masters "
        "cannot "
        "load: its teams folder would get empty slots instead. Start Project 6014 once, so that its folder "
        "exists, or untick autodetect and choose a folder.\n";
    EXPECT_EQ(report, "Ur-Quan Masters\n" + refusal + refusal + "Saved: Team 2 saved.\n" +
                          "Project 6014\nSaved: Both teams saved.\nSaved: Team 1 saved.\n");
    EXPECT_EQ(fs::file_size(uqmTeams + "/B.mle"), 69u);
    EXPECT_FALSE(fs::exists(uqmTeams + "/A.mle"));
    EXPECT_EQ(fs::file_size(uqmTeams + "/Chosen.mle"), 69u);
    EXPECT_EQ(fs::file_size(scratch / "home/.uqmmod/teams/A.mle"), 69u);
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
