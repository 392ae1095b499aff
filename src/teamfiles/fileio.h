#pragma once

// The file operations of a save, behind one interface so that each system
// brings its own (fileio_posix.cpp, fileio_windows.cpp): writing a file so
// that a failure never leaves half of it, making a missing saving folder,
// and the messages of failures, which follow the Windows error codes
// (fileio.cpp holds their one table) and name the path concerned and the
// system's reason on a second line.

#include "common/platform.h"
#include "common/result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// Whether a save may make its saving folder when the folder is missing.
enum class FolderCreation {
    Never,      // the folder the user chose, the program folder, "teams" beside it
    LastPart,   // a game's "teams" folder, which the game makes itself at its start
    WithParents // the program's own data folder, made with any missing parent
};

// Writes `bytes` as the file `target` in `folder`: a new temporary file in
// the same folder (hidden on POSIX, named *.tmp everywhere, so the game never
// lists it), flushed to disk, then renamed over the target, so that a
// failure leaves neither half a file nor a damaged earlier one. A target
// that may not be written (read-only on Windows; on POSIX no write
// permission for anyone, or not for this user) is refused, as Windows
// refuses to replace a read-only file. The Error is saveStepError's for the
// failed step, naming `target`; the value says whether a file of that name
// was there before and has been replaced.
//
// The temporary files that earlier saves left in `folder` are removed first
// (removeStaleTemporaryFiles), and the one this save makes goes when the
// process is interrupted while it exists (RemoveOnInterrupt).
Result<bool> writeFileAtomically(const std::string& folder, const std::string& target,
                                 const std::vector<unsigned char>& bytes);

// Makes `folder` when it is missing, as `creation` allows: only the folder
// itself (on POSIX mode 0755; its parent must exist), or with every missing
// parent (on POSIX mode 0700, as the XDG base directory rules ask of a
// user's data folders). On Windows new folders take the access rules of
// their parent.
// An existing folder, and FolderCreation::Never, succeed without a change;
// a missing folder then fails at the write that follows. The Error is
// saveStepError's, naming the folder that could not be made.
Status createFolder(const std::string& folder, FolderCreation creation);

// What stands at a path, as far as the message of a failure needs to know.
enum class PathKind {
    Missing, // nothing, or a path through something that is no folder
    Folder,
    File,
    Other,  // a device, a pipe, a socket
    Unknown // the system would not say (no access to a folder above it)
};
using PathInspector = std::function<PathKind(const std::string& path)>;

// The running system's answer, following links.
PathKind inspectPath(const std::string& path);

// Why nothing can be saved in `folder` when the path to it is broken: the
// topmost folder on the way that does not exist ("The folder "<path>" does
// not exist."), or the file that stands where a folder belongs (""<path>" is
// a file, not a folder.", or "is not a folder" for anything else). Nothing
// when every part of the path that can be examined is a folder.
std::optional<Message> brokenFolderWords(const std::string& folder, const PathInspector& inspect,
                                         Platform platform = RunningPlatform);

// The step of a save that failed.
enum class SaveStep { WriteFile, MakeFolder };

// The Error of a failed step of a save in `savingFolder`: ioErrorMessage of
// the system's code on the first line; on the second, the reason with the
// path concerned. A code that says a path was not found gets
// brokenFolderWords' sentence when the saving folder's path is broken;
// otherwise the line reads "Could not write "<path>": <reason>." or "Could
// not make the folder "<path>": <reason>.", with the system's reason
// (systemErrorReason).
Error saveStepError(SaveStep step, const std::string& path, const std::string& savingFolder, int systemError,
                    const PathInspector& inspect = inspectPath);

// Whether a system error code says that a path, or a folder on its way,
// was not found (ENOENT and ENOTDIR on POSIX systems; on Windows, file or
// path not found, a missing drive, a file used as a folder).
bool isPathNotFoundError(int systemError);

// The file name of a new temporary file for writeFileAtomically: ".velkoran-"
// and 16 lower-case hex digits, then ".tmp". The first 8 digits are
// `processId`, the process that writes it; the last 8 are made of the clock
// and a counter. It does not end in ".mle", so the game never lists it while
// it is being written; the leading "." also hides it on POSIX (on Windows the
// name alone hides nothing, and the file is not made hidden: the rename
// would pass that on to the team file). Unique enough to make a clash with a
// leftover file rare; a clash is retried with the next name.
std::string temporaryFileName(std::uint32_t processId);

// The process that made a temporary file of temporaryFileName's form, read
// from the file's name; nothing for any other name, which is no file of
// this program's.
std::optional<std::uint32_t> temporaryFileOwner(std::string_view fileName);

// Removes from `folder` the temporary files that saves left behind when
// their process was killed: regular files of temporaryFileName's form whose
// process no longer runs, or is this one (which writes one file at a time,
// and none while this runs). Another program's files, links, folders and a
// running process's file stay. Nothing is reported: a file that cannot go
// stays for a later save.
void removeStaleTemporaryFiles(const std::string& folder);

// Whether a process of this id runs on this machine; a process that this
// one may not signal or open still runs.
bool processRuns(std::uint32_t processId);

// While it lives, an interruption of the process removes the file at
// `path` before the process ends as it would have: on POSIX SIGINT and
// SIGTERM (a signal that the process ignores stays ignored, and a handler
// that was installed runs after the removal); on Windows Ctrl+C, Ctrl+Break
// and closing the console. The removal is async-signal-safe. One guard at a
// time: a save writes one temporary file at a time.
class RemoveOnInterrupt {
public:
    explicit RemoveOnInterrupt(const std::string& path);
    ~RemoveOnInterrupt();
    RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
    RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

private:
    bool m_armed = false;
};

// The message of a failed file operation from a Windows system error code:
// "File not found" (2), "Invalid filename" (3, path not found), "Too many
// open files" (4), "File access denied" (5), and "I/O error %d" with the
// code in decimal for any other code.
std::string windowsErrorMessage(unsigned long windowsError);
Message windowsErrorWords(unsigned long windowsError);

// The message of a failed file operation from the running system's error
// code. On Windows the code is the GetLastError value of the failed step and
// the message is windowsErrorMessage's. On POSIX systems the code is an
// errno value: the message is that of the Windows code that stands for the
// same failure (windowsErrorCode), or "I/O error %d" with the errno value
// where none does.
std::string ioErrorMessage(int systemError);
// The same as a message (common/message.h), for the window.
Message ioErrorWords(int systemError);

// The Windows error code that stands for the failure of a POSIX errno
// value, or 0 when none does. Only POSIX builds define it.
int windowsErrorCode(int errnoValue);

} // namespace velkoran
