/*
 * Checks on a real POSIX file system what a save leaves behind and what it reports. A save test
 * fills a ScratchFolder, calls saveOneTeam, saveBothTeams or SaveTeam on it, and compares the
 * result, the files' bytes and the folder's entries with what it expects, so a stray temporary
 * file shows up as an extra entry. The umask and the locale belong to the whole process and are
 * put back within the test that changes them. File size limits and signal handlers are set in a
 * forked child only, so the test runner keeps its own.
 */
#include "teamfiles/savecommands.h"

#include "savetests.h"
#include "support/childprocess.h"
#include "support/scratchfolder.h"

#include "common/errorbox.h"
#include "common/system.h"
#include "teamfiles/fileio.h"
#include "teamfiles/teamfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velkoran {
namespace {

namespace fs = std::filesystem;
using namespace savetests;

using velkoran::testing::inChildProcess;
using velkoran::testing::NobodyId;
using velkoran::testing::ScratchFolder;

// Puts a file in place before the save under test. Opening truncates what was there, and the
// stream closes when the function returns, so the bytes can be read or replaced straight
// afterwards.
void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SaveCommands, SavedFilesHoldExactlyTheirBytes) {
    struct Case {
        const char* what;
        bool sc3;
        Player player;
        std::string name;
        // In the standard layout the file name is the team name plus ".mle". With sc3 set it
        // depends on the player alone, which is why "a/b:c?" can be saved there although it holds
        // a slash.
        std::string fileName;
        std::string message;
    };
    const Case cases[] = {
        {"team 1, standard layout", false, Player::One, "Random Team 1", "Random Team 1.mle",
         "Team 1 saved."},
        {"team 2, standard layout", false, Player::Two, "Random Team 2", "Random Team 2.mle",
         "Team 2 saved."},
        {"team 1, Star Control 3", true, Player::One, "Random Team 1", "FLEET000.SAV", "Team 1 saved."},
        {"team 2, Star Control 3, any name", true, Player::Two, "a/b:c?", "FLEET001.SAV", "Team 2 saved."},
        {"a name with spaces and dots", false, Player::One, " a.b ", " a.b .mle", "Team 1 saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that the entries compared at the end come from this save
        // alone.
        ScratchFolder folder;
        const Team team = sampleTeam(5);
        const SaveContext context = c.sc3 ? sc3In(folder.path()) : standardIn(folder.path());
        const SaveOutcome outcome = saveOneTeam(c.player, team, c.name, context);
        // An ASSERT, because the checks after it read the file and mean nothing if the save did
        // not succeed.
        ASSERT_EQ(describe(outcome), "Saved: " + c.message);
        const std::string path = folder / c.fileName;
        EXPECT_EQ(outcome.written, std::vector<std::string>{path});
        const Bytes expected = c.sc3 ? fleetFileBytes(team, 24, c.name) : teamFileBytes(team, c.name);
        EXPECT_EQ(readFile(path), expected);
        EXPECT_EQ(readFile(path).size(), c.sc3 ? FleetFileSize : TeamFileSize);
        // Nothing else is left behind: no temporary file.
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{c.fileName});
    }
}

// The name field as the game reads it: the first 30 bytes shown, the rest 0.
Bytes nameField(const std::string& shown) {
    // The caller passes the part already cut to 30 bytes or fewer; this only pads it with zeros to
    // 55. With the 14 bytes before the field that makes the 69 bytes of a team file.
    Bytes field(shown.begin(), shown.end());
    field.resize(55, 0);
    return field;
}

// Covers both what is refused because of the two names and how a long name is cut inside the file.
// The file name keeps the whole team name, while the field in the file shows at most 30 bytes and
// never part of a valid UTF-8 character.
TEST(SaveCommands, NamesGiveFilesThatTheGameListsAndShowsWhole) {
    const std::string hidden = "The game does not list ";
    const std::string hiddenEnd = ": a file whose name begins with \".\" is hidden. Please choose a team "
                                  "name that does not begin with \".\".";
    // With "1" or "2" added the names have 56 bytes, so the two files differ in name although both
    // name fields show the same 30 letters.
    const std::string n55(55, 'n');
    // One character of four bytes. After 28 letters it would end at byte 32, past the 30 that are
    // shown, so the field keeps the 28 letters and none of the emoji. A run of 31 invalid bytes
    // has no such boundary and is cut at 30.
    const std::string rocket = "\xF0\x9F\x9A\x80";
    struct Case {
        const char* what;
        std::string name1, name2;
        std::string outcome;
        std::vector<std::pair<std::string, std::string>> files; // file name, shown part of its name field
    };
    const Case cases[] = {
        {"the same name twice would lose team 1",
         "Same",
         "Same",
         "Refused: Both teams would be saved as \"Same.mle\", and team 2 would replace team 1. Please give "
         "the "
         "teams different names.",
         {}},
        {"names that differ only after byte 55 give two files",
         n55 + "1",
         n55 + "2",
         "Saved: Both teams saved.",
         {{n55 + "1.mle", std::string(30, 'n')}, {n55 + "2.mle", std::string(30, 'n')}}},
        {"a name beginning with a dot gives a hidden file",
         ".x",
         "ok",
         "Refused: " + hidden + "\".x.mle\"" + hiddenEnd,
         {}},
        {"two dots", "ok", "..", "Refused: " + hidden + "\"...mle\"" + hiddenEnd, {}},
        {"both names hidden", ".", ".y", "Refused: " + hidden + "\"..mle\" or \".y.mle\"" + hiddenEnd, {}},
        {"a dot at the end is fine",
         "x.",
         "y",
         "Saved: Both teams saved.",
         {{"x..mle", "x."}, {"y.mle", "y"}}},
        {"29 ASCII bytes and a two-byte character keep the 29",
         std::string(29, 'a') + "\xC3\xA9",
         "b",
         "Saved: Both teams saved.",
         {{std::string(29, 'a') + "\xC3\xA9.mle", std::string(29, 'a')}, {"b.mle", "b"}}},
        {"30 bytes exactly are kept whole",
         std::string(30, 'c'),
         "d",
         "Saved: Both teams saved.",
         {{std::string(30, 'c') + ".mle", std::string(30, 'c')}, {"d.mle", "d"}}},
        {"an emoji is kept whole or dropped whole",
         rocket + " Rocket",
         std::string(28, 'e') + rocket,
         "Saved: Both teams saved.",
         {{rocket + " Rocket.mle", rocket + " Rocket"},
          {std::string(28, 'e') + rocket + ".mle", std::string(28, 'e')}}},
        {"invalid UTF-8 is written as it stands",
         "Sp\xE4her",
         std::string(31, '\xFF'),
         "Saved: Both teams saved.",
         {{"Sp\xE4her.mle", "Sp\xE4her"}, {std::string(31, '\xFF') + ".mle", std::string(30, '\xFF')}}},
    };
    // Two different samples, so that a mix-up of the teams' files would show in the slot bytes.
    const Team team1 = sampleTeam(1), team2 = sampleTeam(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const SaveOutcome outcome = saveBothTeams(team1, c.name1, team2, c.name2, standardIn(folder.path()));
        EXPECT_EQ(describe(outcome), c.outcome);
        std::vector<std::string> written;
        std::set<std::string> entries;
        // The files are listed in saving order, team 1 first. A refused case lists none, so the
        // loop is skipped and the checks after it require that nothing was reported as written and
        // that the folder is still empty.
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            const auto& [fileName, shown] = c.files[i];
            written.push_back(folder / fileName);
            entries.insert(fileName);
            const Bytes bytes = readFile(folder / fileName);
            ASSERT_EQ(bytes.size(), TeamFileSize);
            // Only the first 14 bytes of this are compared, so the name passed here plays no part;
            // the name field is checked on its own against nameField.
            const Bytes slots = teamFileBytes(i == 0 ? team1 : team2, "");
            EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 14), Bytes(slots.begin(), slots.begin() + 14));
            EXPECT_EQ(Bytes(bytes.begin() + 14, bytes.end()), nameField(shown));
        }
        EXPECT_EQ(outcome.written, written);
        EXPECT_EQ(entriesOf(folder.path()), entries);
    }
}

TEST(SaveCommands, SavingAgainReplacesTheFileAndKeepsItsPermissions) {
    ScratchFolder folder;
    const std::string path = folder / "Team.mle";
    // The earlier file is longer than the 69 bytes of a team file. If the save wrote over it
    // without dropping the rest, old bytes would remain at the end and the comparison would fail.
    writeFile(path, Bytes(300, 'x'));
    // chmod sets the mode exactly, whatever the umask. A save goes through a temporary file, so
    // the earlier file's mode survives only if the save carries it over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const SaveOutcome outcome = saveOneTeam(Player::One, sampleTeam(4), "Team", standardIn(folder.path()));
    ASSERT_EQ(describe(outcome), "Saved: Team 1 saved.");
    EXPECT_EQ(readFile(path), teamFileBytes(sampleTeam(4), "Team"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds and keeps the permission, set-id
    // and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // When root saves over a user's file, the user keeps owning it.
    if (::geteuid() == 0) {
        // Only root may give a file away, hence the condition. The temporary file that root then
        // creates belongs to root, so the owner and group checked below must be carried over from
        // the file being replaced.
        ASSERT_EQ(::chown(path.c_str(), NobodyId, NobodyId), 0);
        ASSERT_EQ(describe(saveOneTeam(Player::One, Team{}, "Team", standardIn(folder.path()))),
                  "Saved: Team 1 saved.");
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, NobodyId);
        EXPECT_EQ(status.st_gid, NobodyId);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
}

TEST(SaveCommands, NewFilesFollowTheUmask) {
    ScratchFolder folder;
    // A new file asked for with 0666 gets 0640 under this umask: 027 takes away the group's write
    // bit and everything from the others. The umask is put back before the first ASSERT, since a
    // failing ASSERT leaves the test at once and would pass 027 on to later tests.
    const mode_t previous = ::umask(027);
    const SaveOutcome outcome = saveOneTeam(Player::One, Team{}, "Fresh", standardIn(folder.path()));
    ::umask(previous);
    ASSERT_EQ(describe(outcome), "Saved: Team 1 saved.");
    struct stat status {};
    ASSERT_EQ(::stat((folder / "Fresh.mle").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(SaveCommands, AFolderEndingInSlashesGivesCleanPaths) {
    // Detected game folders end with a separator; the paths reported must
    // not double it.
    ScratchFolder folder;
    for (const std::string ending : {"/", "//"}) {
        SCOPED_TRACE(ending);
        const SaveOutcome outcome = saveOneTeam(Player::Two, Team{}, "T", standardIn(folder.path() + ending));
        EXPECT_EQ(describe(outcome), "Saved: Team 2 saved.");
        EXPECT_EQ(outcome.written, std::vector<std::string>{folder / "T.mle"});
        EXPECT_EQ(readFile(folder / "T.mle").size(), TeamFileSize);
        // The fleet layout joins its paths to the same folder, so both layouts are checked for
        // doubled separators.
        const SaveOutcome fleets = saveBothTeams(Team{}, "A", Team{}, "B", sc3In(folder.path() + ending));
        EXPECT_EQ(fleets.written,
                  (std::vector<std::string>{folder / "FLEET000.SAV", folder / "FLEET001.SAV"}));
    }
}

TEST(SystemErrorReason, IsEnglishWhateverTheLocale) {
    // The window program runs in the user's locale; the reasons must not
    // follow it. A locale that the system lacks changes nothing either.
    const char* const previous = std::setlocale(LC_ALL, nullptr);
    // A copy, because the text that setlocale returns may be overwritten by the next call, and the
    // loop makes several.
    const std::string saved = previous != nullptr ? previous : "C";
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8", ""}) {
        SCOPED_TRACE(locale);
        std::setlocale(LC_ALL, locale);
        EXPECT_EQ(systemErrorReason(EACCES), "Permission denied");
        EXPECT_EQ(systemErrorReason(ENOSPC), "No space left on device");
        EXPECT_EQ(systemErrorReason(ENOENT), "No such file or directory");
        // Outside the fixed table, the C locale's text.
        EXPECT_EQ(systemErrorReason(ECONNREFUSED), "Connection refused");
    }
    // The loop uses EXPECT and not ASSERT, so a failed check still gets here and the tests that
    // follow run in the locale they started with.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(SaveCommands, AMissingSavingFolderIsMadeOnlyWhereDetectionAllows) {
    // A game folder whose "teams" folder the game has not made yet, and the
    // program's own data folder, are made by the save; any other missing
    // folder fails as before.
    struct Case {
        const char* what;
        std::string savingFolder; // below the test's folder
        // LastPart may make the final folder only. "uqm/teams/" works because the test makes "uqm"
        // first; "gone/teams/" would need two new folders, so it fails and the message names the
        // topmost missing one.
        FolderCreation creation;
        // "<folder>" stands for the scratch folder's path, which is known only when the case runs.
        std::string outcome;
        std::string made; // the folder that must exist afterwards, or ""
        // The mode under umask 022. A plain 0777 request gives 0755, as for the game's folder. The
        // program's own data folder must come out as 0700, which shows that it is asked for with a
        // tighter mode.
        mode_t mode;
    };
    const Case cases[] = {
        {"a game's teams folder", "uqm/teams/", FolderCreation::LastPart, "Saved: Both teams saved.",
         "uqm/teams", 0755},
        {"a game folder that vanished", "gone/teams/", FolderCreation::LastPart,
         "Failed: Invalid filename\nThe folder \"<folder>/gone\" does not exist.", "", 0},
        {"the own data folder with its parents", "data/velkoran/teams", FolderCreation::WithParents,
         "Saved: Both teams saved.", "data/velkoran/teams", 0700},
        {"a chosen folder", "chosen", FolderCreation::Never,
         "Failed: Invalid filename\nThe folder \"<folder>/chosen\" does not exist.", "", 0},
        {"a file where the teams folder belongs", "file/teams/", FolderCreation::LastPart,
         "Failed: Invalid filename\n\"<folder>/file\" is a file, not a folder.", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        ASSERT_EQ(::mkdir((folder / "uqm").c_str(), 0755), 0);
        writeFile(folder / "file", Bytes{1});
        // A fixed umask, so that the modes compared below do not depend on the shell that started
        // the tests.
        const mode_t previous = ::umask(022);
        const SaveOutcome outcome =
            saveBothTeams(Team{}, "A", Team{}, "B", {folder / c.savingFolder, false, 13, c.creation});
        ::umask(previous);
        std::string expected = c.outcome;
        // The 8 in the replacement is the length of "<folder>". Outcomes without the mark are
        // compared as they stand.
        if (const auto at = expected.find("<folder>"); at != std::string::npos)
            expected.replace(at, 8, folder.path());
        EXPECT_EQ(describe(outcome), expected);
        if (c.made.empty()) {
            EXPECT_TRUE(outcome.written.empty());
            EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"uqm", "file"}));
            continue;
        }
        EXPECT_EQ(outcome.written,
                  (std::vector<std::string>{folder / (c.made + "/A.mle"), folder / (c.made + "/B.mle")}));
        struct stat status {};
        // Looks at the deepest folder only; the modes of parents made on the way are not compared.
        ASSERT_EQ(::stat((folder / c.made).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        EXPECT_EQ(readFile(folder / (c.made + "/A.mle")).size(), TeamFileSize);
    }
}

TEST(SaveTeam, NamesThatWouldLeaveTheFolderOrBeCutShortAreRefused) {
    // The name check normally runs first; SaveTeam still never writes
    // outside its folder, nor to a path cut short at a 0 byte.
    ScratchFolder folder;
    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0755), 0);
    // The saving folder lies one level down, so a file that escaped through "../" would land in
    // the scratch folder itself and be found there.
    const SaveContext context = standardIn(folder / "sub");
    const Result<SavedFile> escape = SaveTeam(Player::One, Team{}, "../escaped", context);
    ASSERT_FALSE(escape.ok());
    EXPECT_EQ(escape.error().message, "Invalid filename");
    EXPECT_EQ(escape.error().detail,
              "The team name holds a folder separator, so its file would not be in the saving folder.");
    // The length is given because a plain literal would end at the 0 byte. The 10 bytes are
    // "short", the 0 and ".txt"; used as a C string, the path would stop after "short" and name
    // another file.
    const Result<SavedFile> cut = SaveTeam(Player::One, Team{}, std::string("short\0.txt", 10), context);
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error().message, "I/O error 123");
    EXPECT_EQ(cut.error().detail, "The team name holds a 0 byte, which no file name can hold.");
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"sub"});
    EXPECT_TRUE(entriesOf(folder / "sub").empty());
}

TEST(SaveCommands, FileThatThisUserMayNotWriteIsRefused) {
    // A file with write permission for its owner only, owned by someone
    // else, in a folder everybody may write: access() refuses it.
    ScratchFolder folder;
    // Replacing a file by renaming another over it needs write permission on the folder only, and
    // this folder grants it to everybody. The refusal must therefore come from asking about the
    // file itself.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string path = folder / "Theirs.mle";
    writeFile(path, Bytes{1, 2, 3});
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the file to another user";
    const std::string report = inChildProcess(true, [&] {
        return describe(saveOneTeam(Player::One, Team{}, "Theirs", standardIn(folder.path())));
    });
    EXPECT_EQ(report, "Failed: File access denied\n" + couldNotWrite(path, "Permission denied"));
    EXPECT_EQ(readFile(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"Theirs.mle"});
}

TEST(SaveCommands, FolderWithoutWriteAccessIsRefused) {
    ScratchFolder folder;
    const std::string locked = folder / "locked";
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    const Bytes earlier = teamFileBytes(sampleTeam(8), "Kept");
    writeFile(locked + "/Kept.mle", earlier);
    // Locked only after the earlier file is inside, since adding an entry needs write permission
    // on the folder.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0); // the child must reach it
    const std::string report = inChildProcess(true, [&] {
        // Both layouts are tried. saveBothTeams stops at team 1, so its report names FLEET000.SAV
        // and has no line about a team already saved.
        return describe(saveOneTeam(Player::One, Team{}, "New", standardIn(locked))) + "\n" +
               describe(saveBothTeams(Team{}, "A", Team{}, "B", sc3In(locked)));
    });
    EXPECT_EQ(report, "Failed: File access denied\n" +
                          couldNotWrite(locked + "/New.mle", "Permission denied") +
                          "\nFailed: File access denied\n" +
                          couldNotWrite(locked + "/FLEET000.SAV", "Permission denied"));
    EXPECT_EQ(entriesOf(locked), std::set<std::string>{"Kept.mle"});
    EXPECT_EQ(readFile(locked + "/Kept.mle"), earlier);
}

TEST(SaveCommands, AFailedWriteKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    // A file size limit of 10 bytes makes the write itself fail part-way,
    // after the temporary file was created.
    ScratchFolder folder;
    const std::string path = folder / "Good.mle";
    const Bytes earlier = teamFileBytes(sampleTeam(6), "Good");
    writeFile(path, earlier);
    // Run in a child because the limit holds for the whole process, and once the hard limit is
    // lowered an ordinary user cannot raise it again.
    const std::string report = inChildProcess(false, [&] {
        // By default SIGXFSZ ends the process. When it is ignored, the write past the limit
        // returns an error instead, and the save can report it and clean up.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit, both 10 bytes and so below the 69 of a team file.
        const rlimit limit{10, 10};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("setrlimit failed");
        const SaveOutcome one = saveOneTeam(Player::One, sampleTeam(2), "Good", standardIn(folder.path()));
        // The number of written files follows the slash; it must be 0, since the target was never
        // replaced.
        return describe(one) + " / " + std::to_string(one.written.size());
    });
    EXPECT_EQ(report, "Failed: I/O error 27\n" + couldNotWrite(path, "File too large") + " / 0");
    EXPECT_EQ(readFile(path), earlier);
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"Good.mle"});
}

// Runs `work` in a child process and says how the child ended: "exit N" or
// "signal N".
std::string childEnding(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        // If the work returns, the child leaves through _exit, which runs no destructors or exit
        // handlers and flushes no stdio buffers copied from the parent. Otherwise the child would
        // carry on with the test runner's work.
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Asked first, because the exit status has a meaning only for a child that ended by itself.
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// The signal that a save meets in the middle of its write: the write goes
// past a file size limit, whose signal turns into `interruption`.
volatile std::sig_atomic_t interruptionToRaise = 0;
// Runs inside the write that passed the limit, so the interruption arrives at a fixed point, while
// the temporary file exists. It only reads a sig_atomic_t and calls raise, both of which are
// allowed in a signal handler.
extern "C" void raiseInterruption(int) {
    ::raise(interruptionToRaise);
}

TEST(SaveCommands, AnInterruptedSaveLeavesNoTemporaryFileAndEndsAsTheSignalAsks) {
    struct Case {
        const char* what;
        int signal;
        bool ignored; // the program ignores the signal
        // What childEnding must return. In the ignored case raise has no effect, the write fails,
        // saveOneTeam returns and the child ends with 0.
        std::string ending;
    };
    const Case cases[] = {
        {"Ctrl+C", SIGINT, false, "signal " + std::to_string(SIGINT)},
        {"kill", SIGTERM, false, "signal " + std::to_string(SIGTERM)},
        // Ignored, the signal changes nothing: the save fails at the limit
        // and cleans up as any failure does.
        {"an ignored SIGTERM", SIGTERM, true, "exit 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const Bytes earlier = teamFileBytes(sampleTeam(6), "Kept");
        writeFile(folder / "Kept.mle", earlier);
        const std::string ending = childEnding([&] {
            interruptionToRaise = c.signal;
            if (c.ignored)
                std::signal(c.signal, SIG_IGN);
            // Set before the limit, so that no write can meet the limit while the default action
            // is still in place. A failed setrlimit ends the child with 3, which matches none of
            // the expected endings.
            std::signal(SIGXFSZ, raiseInterruption);
            const rlimit limit{10, 10};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(3);
            (void)saveOneTeam(Player::One, sampleTeam(2), "Kept", standardIn(folder.path()));
        });
        EXPECT_EQ(ending, c.ending);
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"Kept.mle"});
        EXPECT_EQ(readFile(folder / "Kept.mle"), earlier);
    }
}

TEST(RemoveOnInterrupt, RemovesItsFileAndLetsTheHandlerBeforeItRun) {
    // A handler that the program had installed still runs after the removal,
    // and the guard leaves no trace once it is gone.
    ScratchFolder folder;
    const std::string path = folder / ".velkoran-0000000100000000.tmp";
    const std::string ending = childEnding([&] {
        writeFile(path, Bytes{1});
        std::signal(SIGTERM, [](int) { ::_exit(42); });
        {
            // This guard ends with its block, before the signal. If it left its own handler
            // behind, that handler would stand between the next guard and the program's handler.
            const RemoveOnInterrupt passed(folder / "never-made");
        }
        const RemoveOnInterrupt guard(path);
        ::raise(SIGTERM);
        ::_exit(1);
    });
    // 42 comes from the program's own handler. The 1 after raise would mean that the signal was
    // handled but the process went on.
    EXPECT_EQ(ending, "exit 42");
    EXPECT_TRUE(entriesOf(folder.path()).empty());
}

TEST(SaveCommands, AFailureOnTeamTwoKeepsTeamOne) {
    ScratchFolder folder;
    const std::string second = folder / "Second.mle";
    writeFile(second, Bytes{9});
    ASSERT_EQ(::chmod(second.c_str(), 0444), 0);
    const Team team1 = sampleTeam(1);
    // Team 1 is written first and is not taken back when team 2 fails. The written list therefore
    // holds a file even though the outcome is a failure.
    const SaveOutcome outcome = saveBothTeams(team1, "First", Team{}, "Second", standardIn(folder.path()));
    // The third line says where team 1 went.
    EXPECT_EQ(describe(outcome), "Failed: File access denied\n" + couldNotWrite(second, "Permission denied") +
                                     "\nTeam 1 was saved as \"" + (folder / "First.mle") + "\".");
    // The box puts its period after the short message only; the detail lines are full sentences
    // and follow unchanged.
    EXPECT_EQ(errorBoxText(outcome.error()), "File access denied.\n" +
                                                 couldNotWrite(second, "Permission denied") +
                                                 "\nTeam 1 was saved as \"" + (folder / "First.mle") + "\".");
    EXPECT_EQ(outcome.written, std::vector<std::string>{folder / "First.mle"});
    EXPECT_EQ(readFile(folder / "First.mle"), teamFileBytes(team1, "First"));
    EXPECT_EQ(readFile(second), Bytes{9});
}

TEST(SaveCommands, FileSizesHoldForOddInput) {
    // Whatever the name or layout state, a team file has 69 bytes and a
    // fleet file 82; the slot count does not follow LastSlot.
    ScratchFolder folder;
    // "." and ".." are refused by saveBothTeams as hidden names, but SaveTeam takes them and makes
    // "..mle" and "...mle". That check belongs to the commands and not to SaveTeam.
    const std::string names[] = {std::string(55, 'w'), "\xF0\x9F\x9A\x80 rocket", " ", "..", "."};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const std::uint8_t lastSlot : {std::uint8_t{0}, std::uint8_t{13}, std::uint8_t{24}}) {
            const Result<SavedFile> team =
                SaveTeam(Player::One, sampleTeam(3), name, {folder.path(), false, lastSlot});
            ASSERT_TRUE(team.ok()) << team.error().message;
            EXPECT_EQ(readFile(team.value().path).size(), TeamFileSize);
            // Each fleet save replaces the same FLEET001.SAV, so the size is read before the next
            // round.
            const Result<SavedFile> fleet =
                SaveTeam(Player::Two, sampleTeam(3), name, {folder.path(), true, lastSlot});
            ASSERT_TRUE(fleet.ok()) << fleet.error().message;
            EXPECT_EQ(readFile(fleet.value().path).size(), FleetFileSize);
        }
    }
}

} // namespace
} // namespace velkoran

namespace velkoran {
namespace {

TEST(SaveCommands, OddNamesNeverWriteOutsideTheFolderOrAWrongSize) {
    // Random byte strings as names: each save is saved, refused or failed,
    // and whatever lands on disk is a 69-byte ".mle" file in the folder.
    ScratchFolder outer;
    // The saving folder is nested, so that a name holding "../" would leave its file where the
    // check on the outer folder sees it.
    const std::string folder = outer / "teams";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // A fixed start value gives the same names on every run, so the round number in the trace is
    // enough to repeat a failure.
    std::uint64_t state = 0x243F6A8885A308D3u;
    const auto nextByte = [&] {
        // Unsigned arithmetic wraps at 64 bits, which this generator relies on.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The remainder is 0 to 254, so the byte is 1 to 255 and never 0. Slashes, dots and
        // invalid UTF-8 can all turn up.
        return static_cast<char>(1 + (state >> 33) % 255);
    };
    for (int round = 0; round < 120; ++round) {
        std::string name;
        // Lengths run from 0 to 60 and start again at round 61, so the empty name and names longer
        // than the 55-byte field are both tried.
        const int length = round % 61;
        for (int i = 0; i < length; ++i)
            name += nextByte();
        SCOPED_TRACE(round);
        const SaveOutcome outcome =
            saveOneTeam(round % 2 == 0 ? Player::One : Player::Two, Team{}, name, standardIn(folder));
        if (outcome.kind == SaveOutcome::Kind::Saved) {
            ASSERT_EQ(outcome.written.size(), 1u);
            // A saved name appears in the path byte for byte; a save that quietly changed
            // characters would fail here.
            EXPECT_EQ(outcome.written[0], folder + "/" + name + ".mle");
        } else {
            EXPECT_TRUE(outcome.written.empty());
        }
    }
    EXPECT_EQ(entriesOf(outer.path()), std::set<std::string>{"teams"});
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(entry.is_regular_file());
        // For a file called just ".mle", extension() is empty, so an empty team name that was
        // saved would be caught here.
        EXPECT_EQ(entry.path().extension(), ".mle");
        EXPECT_EQ(entry.file_size(), TeamFileSize);
    }
}

} // namespace
} // namespace velkoran
