// The failures of a save on every system, in one table each with a column
// for each system's error code: the message a code gives, the lines a failed
// step adds, and what a broken saving folder reads as. A row that one
// system cannot bring about holds no code for it.

#include "teamfiles/savecommands.h"

#include "savetests.h"
#include "support/scratchfolder.h"

#include "common/errorbox.h"
#include "common/system.h"
#include "teamfiles/fileio.h"
#include "teamfiles/teamfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#ifdef _WIN32
#include "common/widetext.h"
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace velkoran {
namespace {

using namespace savetests;
using velkoran::testing::ScratchFolder;

// A code that this system has no row for.
constexpr int None = -1;

// The errno value on POSIX systems, the GetLastError code on Windows.
#ifdef _WIN32
#define ON_POSIX(code) None
// The other macro drops its argument, so the errno names in the tables need not exist on Windows.
// The cast turns the long constants of the Windows headers into the int of the table's columns.
#define ON_WINDOWS(code) static_cast<int>(code)
#else
#define ON_POSIX(code) (code)
// The argument is dropped before the compiler sees it. That is why a row can name
// ERROR_PATH_NOT_FOUND on a system that has no such constant.
#define ON_WINDOWS(code) None
#endif

// The code of the running system of a row.
int codeHere(int posix, int windows) {
    // Returns None when the running system has no code in the row, and the loops skip such a row.
    // The "not permitted" row, for example, has None in its Windows column, so it runs on POSIX
    // systems alone.
    return RunningPlatform == Platform::Windows ? windows : posix;
}

// Messages follow the Windows numbering on all systems. On Linux a full disk is errno 28, yet the
// message has to read "I/O error 112", the number that Windows gives to ERROR_DISK_FULL.
TEST(IoErrorMessage, EachSystemsCodeGivesTheMessageOfItsWindowsCode) {
    struct Case {
        const char* what;
        int posix, windows;
        const char* message;
    };
    // Several POSIX codes may share one message: EACCES, EPERM, EROFS and EISDIR all read "File
    // access denied". The last two rows have no Windows counterpart, and their own errno number
    // appears in the text.
    const Case cases[] = {
        {"a missing folder", ON_POSIX(ENOENT), ON_WINDOWS(ERROR_PATH_NOT_FOUND), "Invalid filename"},
        {"a file used as a folder", ON_POSIX(ENOTDIR), None, "Invalid filename"},
        {"a missing file", None, ON_WINDOWS(ERROR_FILE_NOT_FOUND), "File not found"},
        {"no access", ON_POSIX(EACCES), ON_WINDOWS(ERROR_ACCESS_DENIED), "File access denied"},
        {"not permitted", ON_POSIX(EPERM), None, "File access denied"},
        {"a read-only file system", ON_POSIX(EROFS), None, "File access denied"},
        {"a folder where the file belongs", ON_POSIX(EISDIR), None, "File access denied"},
        {"too many open files", ON_POSIX(EMFILE), ON_WINDOWS(ERROR_TOO_MANY_OPEN_FILES), "Too many open files"},
        {"too many in the system", ON_POSIX(ENFILE), None, "Too many open files"},
        {"a full disk", ON_POSIX(ENOSPC), ON_WINDOWS(ERROR_DISK_FULL), "I/O error 112"},
        {"a full quota", ON_POSIX(EDQUOT), None, "I/O error 112"},
        {"a name too long", ON_POSIX(ENAMETOOLONG), ON_WINDOWS(ERROR_FILENAME_EXCED_RANGE), "I/O error 206"},
        {"a name the file system refuses", ON_POSIX(EINVAL), ON_WINDOWS(ERROR_INVALID_NAME), "I/O error 123"},
        {"bytes the file system refuses", ON_POSIX(EILSEQ), None, "I/O error 123"},
        {"a file in use", ON_POSIX(ETXTBSY), ON_WINDOWS(ERROR_SHARING_VIOLATION), "I/O error 32"},
        {"a busy device", ON_POSIX(EBUSY), None, "I/O error 32"},
        {"a broken disk", ON_POSIX(EIO), None, "I/O error 1117"},
        // POSIX codes without a Windows code are shown as themselves.
        {"a file too large", ON_POSIX(EFBIG), None, "I/O error 27"},
        {"a loop of links", ON_POSIX(ELOOP), None, "I/O error 40"},
    };
    for (const Case& c : cases) {
        const int code = codeHere(c.posix, c.windows);
        // The row belongs to another system. Going on would look up -1 as if it were an error
        // code.
        if (code == None)
            continue;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ioErrorMessage(code), c.message);
        // The error box adds its period to every one of them.
        EXPECT_EQ(errorBoxText(ioErrorMessage(code)), std::string(c.message) + ".");
    }
}

// Calls saveStepError with made-up codes, so that a full or broken disk can be tested without one.
// What is compared is the short message, the detail line and the text of the error box.
TEST(SaveStepError, NamesThePathAndTheSystemsOwnReason) {
    // Errors that a test cannot bring about on a real disk, injected: the
    // messages follow the error code alone. Nothing on the way is broken.
    const PathInspector allFolders = [](const std::string&) { return PathKind::Folder; };
    const std::string folder = joinPath(RunningPlatform == Platform::Windows ? "C:\\Users\\Ann" : "/home/ann",
                                        ".uqm/teams");
    const std::string target = joinPath(folder, "Alpha.mle");
    struct Case {
        const char* what;
        // The step decides which sentence the detail uses: one about writing the file or one about
        // making the folder.
        SaveStep step;
        int posix, windows;
        std::string message;
        // Rows with a text of their own pin the wording exactly. The others take what the running
        // system says, which can differ from one system to the next.
        const char* reason; // nullptr: the system's own text
    };
    // The last row gives a "not found" code while the inspector finds all folders in place. No
    // folder can be blamed then, so the detail falls back to the system's own reason.
    const Case cases[] = {
        {"a full disk", SaveStep::WriteFile, ON_POSIX(ENOSPC), ON_WINDOWS(ERROR_DISK_FULL), "I/O error 112",
         "No space left on device"},
        {"a full disk, Windows's other code", SaveStep::WriteFile, None, ON_WINDOWS(ERROR_HANDLE_DISK_FULL),
         "I/O error 39", "No space left on device"},
        {"a full quota", SaveStep::WriteFile, ON_POSIX(EDQUOT), None, "I/O error 112", "Disk quota exceeded"},
        {"no permission", SaveStep::WriteFile, ON_POSIX(EACCES), ON_WINDOWS(ERROR_ACCESS_DENIED),
         "File access denied", nullptr},
        {"a file in use", SaveStep::WriteFile, None, ON_WINDOWS(ERROR_SHARING_VIOLATION), "I/O error 32",
         nullptr},
        {"a read-only file system", SaveStep::WriteFile, ON_POSIX(EROFS), None, "File access denied",
         "Read-only file system"},
        {"a write-protected disk", SaveStep::WriteFile, None, ON_WINDOWS(ERROR_WRITE_PROTECT), "I/O error 19",
         nullptr},
        {"a broken disk", SaveStep::WriteFile, ON_POSIX(EIO), None, "I/O error 1117", "Input/output error"},
        {"a folder that may not be made", SaveStep::MakeFolder, ON_POSIX(EACCES), ON_WINDOWS(ERROR_ACCESS_DENIED),
         "File access denied", nullptr},
        {"a code without a table entry", SaveStep::WriteFile, ON_POSIX(EXDEV), None, "I/O error 18",
         "Invalid cross-device link"},
        {"not found, though every folder is there", SaveStep::WriteFile, ON_POSIX(ENOENT),
         ON_WINDOWS(ERROR_PATH_NOT_FOUND), "Invalid filename", nullptr},
    };
    for (const Case& c : cases) {
        const int code = codeHere(c.posix, c.windows);
        if (code == None)
            continue;
        SCOPED_TRACE(c.what);
        // The path in the detail is the file for a failed write and the folder for a failed
        // folder. The saving folder is passed separately in both cases.
        const std::string path = c.step == SaveStep::WriteFile ? target : folder;
        const std::string reason = c.reason != nullptr ? std::string(c.reason) : systemErrorReason(code);
        // The system's text stands without its period and line break, so
        // that the line ends in exactly one period.
        ASSERT_FALSE(reason.empty());
        // The detail adds its own period behind the reason. A reason that kept one would end the
        // line in two.
        EXPECT_NE(reason.back(), '.');
        EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
        const Error error = saveStepError(c.step, path, folder, code, allFolders);
        const std::string detail = c.step == SaveStep::WriteFile
                                       ? couldNotWrite(path, reason)
                                       : "Could not make the folder \"" + path + "\": " + reason + ".";
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.detail, detail);
        // The box puts a period after the short message, then a line break, then the detail
        // unchanged, because the detail already ends in one.
        EXPECT_EQ(errorBoxText(error), errorBoxText(c.message) + "\n" + detail);
    }
}

// Unlike the table above, these failures are brought about on a real disk. All the obstacles are
// set up first and shared by the rows, and none of the saves may change them.
TEST(SaveCommands, FailuresGiveTheirExactMessagesWithThePathAndTheReason) {
    ScratchFolder folder;
    folder.write("plain-file", "x");
    // "game" becomes a folder and "teams" a plain file inside it, just where a game's teams folder
    // would be expected.
    folder.write("game/teams", "x");
    // A folder with the exact name that a save of team "Folder" wants for its file.
    folder.makeFolder("Folder.mle");
    // Only the top level is listed, so "game" stands here without the "teams" inside it.
    std::set<std::string> entries{"plain-file", "game", "Folder.mle"};
#ifndef _WIN32
    // A pipe is neither a file nor a folder. It has a row of its own because the message then
    // reads "is not a folder" and not "is a file".
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    entries.insert("pipe");
#endif
    // With ".mle" the file name has 304 bytes, more than the 255 that common file systems allow
    // for one name.
    const std::string tooLong(300, 'n');
    struct Case {
        const char* what;
        // Two flags take the place of error codes here, since the failures come from the disk and
        // not from an injected code.
        bool posix, windows; // on which systems the row can be brought about
        std::string savingFolder;
        FolderCreation creation;
        std::string name;
        std::string message, detail;
    };
    // The details name the place where the path breaks and not the whole path: for "uqm/teams/"
    // with no "uqm" it is "uqm". LastPart does not help in that case, as it would make "teams" but
    // not its parent. Trailing slashes are left out of the quoted paths.
    const Case cases[] = {
        {"a chosen folder that is missing", true, true, folder / "missing", FolderCreation::Never, "T",
         "Invalid filename", "The folder \"" + (folder / "missing") + "\" does not exist."},
        {"the topmost missing folder is named", true, true, folder / "uqm/teams/", FolderCreation::Never, "T",
         "Invalid filename", "The folder \"" + (folder / "uqm") + "\" does not exist."},
        {"a game folder that vanished", true, true, folder / "uqm/teams/", FolderCreation::LastPart, "T",
         "Invalid filename", "The folder \"" + (folder / "uqm") + "\" does not exist."},
        {"the saving folder is a file", true, true, folder / "plain-file", FolderCreation::Never, "T",
         "Invalid filename", "\"" + (folder / "plain-file") + "\" is a file, not a folder."},
        {"a game's teams path is a file", true, true, folder / "game/teams/", FolderCreation::LastPart, "T",
         "Invalid filename", "\"" + (folder / "game/teams") + "\" is a file, not a folder."},
        {"a file where a folder on the way belongs", true, false, folder / "plain-file/teams",
         FolderCreation::Never, "T", "Invalid filename",
         "\"" + (folder / "plain-file") + "\" is a file, not a folder."},
        {"the saving folder is a pipe", true, false, folder / "pipe", FolderCreation::Never, "T",
         "Invalid filename", "\"" + (folder / "pipe") + "\" is not a folder."},
        {"no saving folder known", true, true, "", FolderCreation::Never, "T", "Invalid filename",
         "No saving folder is set."},
        {"the target is a folder", true, true, folder.path(), FolderCreation::Never, "Folder",
         "File access denied",
         couldNotWrite(folder / "Folder.mle", systemErrorReason(codeHere(ON_POSIX(EISDIR),
                                                                          ON_WINDOWS(ERROR_ACCESS_DENIED))))},
        {"a name too long for the file system", true, false, folder.path(), FolderCreation::Never, tooLong,
         "I/O error 206", couldNotWrite(folder / (tooLong + ".mle"), systemErrorReason(ON_POSIX(ENAMETOOLONG)))},
    };
    for (const Case& c : cases) {
        if (!(RunningPlatform == Platform::Windows ? c.windows : c.posix))
            continue;
        SCOPED_TRACE(c.what);
        const SaveOutcome outcome =
            saveOneTeam(Player::One, Team{}, c.name, {c.savingFolder, false, 13, c.creation});
        // These outcomes are Failed and not Refused: the name and the team are fine, but the disk
        // does not allow the save.
        EXPECT_EQ(describe(outcome), "Failed: " + c.message + "\n" + c.detail);
        EXPECT_EQ(errorBoxText(outcome.error()), errorBoxText(c.message) + "\n" + c.detail);
        EXPECT_TRUE(outcome.written.empty());
    }
    // Checked once after all the rows. An extra entry would be a file, a folder or a temporary
    // file that one of the failed saves left behind.
    EXPECT_EQ(entriesOf(folder.path()), entries);
    // Without a folder nothing goes to the root of the file system.
    EXPECT_FALSE(std::filesystem::exists(utf8Path(joinPath("", "T.mle"))));
}

// Makes a file read-only as each system knows it: the read-only attribute,
// or no write permission for anyone.
void makeReadOnly(const std::string& path) {
#ifdef _WIN32
    ASSERT_TRUE(::SetFileAttributesW(wideText(path).c_str(), FILE_ATTRIBUTE_READONLY));
#else
    // Mode 0444 takes the write permission from the owner as well. The folder stays writable, so a
    // rename over the file would still be possible, and the save has to look at the file itself.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
#endif
}

// Undoes makeReadOnly, so that the file no longer carries the lock when its scratch folder goes
// away.
void makeWritable(const std::string& path) {
#ifdef _WIN32
    ::SetFileAttributesW(wideText(path).c_str(), FILE_ATTRIBUTE_NORMAL);
#else
    ::chmod(path.c_str(), 0644);
#endif
}

// Each row puts a locked file where the save wants to write, then checks the message, the old
// contents and the list of entries.
TEST(SaveCommands, AReadOnlyFileIsRefusedAndKept) {
    // On POSIX systems even for root, whose access() would allow it and to
    // whom a rename would not care: refused as on Windows.
    struct Case {
        const char* what;
        bool sc3;
        Player player;
        std::string fileName;
    };
    // The save below uses the name "Locked" in both rows. It gives Locked.mle in the standard
    // layout, while the fleet row gets FLEET001.SAV from Player::Two whatever the name is.
    const Case cases[] = {
        {"team file", false, Player::One, "Locked.mle"},
        {"fleet file", true, Player::Two, "FLEET001.SAV"},
    };
    // The reason is the system's own text for a denied access, taken from EACCES or
    // ERROR_ACCESS_DENIED, so that the expected detail fits the running system.
    const std::string denied = systemErrorReason(codeHere(ON_POSIX(EACCES), ON_WINDOWS(ERROR_ACCESS_DENIED)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.write(c.fileName, "earlier");
        makeReadOnly(path);
        const SaveOutcome outcome =
            saveOneTeam(c.player, sampleTeam(3), "Locked", c.sc3 ? sc3In(folder.path()) : standardIn(folder.path()));
        EXPECT_EQ(describe(outcome), "Failed: File access denied\n" + couldNotWrite(path, denied));
        EXPECT_EQ(errorBoxText(outcome.error()), "File access denied.\n" + couldNotWrite(path, denied));
        // The old bytes must be intact, so the file may be neither emptied nor replaced before the
        // refusal.
        EXPECT_EQ(folder.read(c.fileName), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
        // A new version written beside the locked file has to be gone again, which leaves the
        // locked file as the one entry.
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{c.fileName});
        // Has to come last in the loop body: the checks above need the file locked, and `folder`
        // goes out of scope right after this.
        makeWritable(path);
    }
}

} // namespace
} // namespace velkoran
