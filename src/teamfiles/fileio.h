#pragma once

// The file operations of a save, behind one interface so that each system
// brings its own (fileio_posix.cpp here): writing a file so that a failure
// never leaves half of it, making a missing saving folder, and the messages
// of failures, which follow the Windows error codes that the original
// program met.

#include "common/result.h"

#include <string>
#include <vector>

namespace velkoran {

// Whether a save may make its saving folder when the folder is missing.
enum class FolderCreation {
    Never,      // the folder the user chose, the program folder, "teams" beside it
    LastPart,   // a game's "teams" folder, which the game makes itself at its start
    WithParents // the program's own data folder, made with any missing parent
};

// Writes `bytes` as the file `target` in `folder`: a new hidden file in the
// same folder, flushed to disk, then renamed over the target, so that a
// failure leaves neither half a file nor a damaged earlier one. A target
// that may not be written (no write permission for anyone, or not for this
// user) is refused, as Windows refuses to replace a read-only file. The
// Error holds ioErrorMessage of the failed step.
Status writeFileAtomically(const std::string& folder, const std::string& target,
                           const std::vector<unsigned char>& bytes);

// Makes `folder` when it is missing, as `creation` allows: only the folder
// itself (mode 0755; its parent must exist), or with every missing parent
// (mode 0700, as the XDG base directory rules ask of a user's data folders).
// An existing folder, and FolderCreation::Never, succeed without a change;
// a missing folder then fails at the write that follows.
Status createFolder(const std::string& folder, FolderCreation creation);

// The message of a failed file operation from the system's error code, as
// the Windows program would have shown it: "Invalid filename" (path not
// found), "File access denied", "Too many open files", or "I/O error %d"
// with the corresponding Windows code where one exists and the system's own
// code otherwise. On POSIX systems the code is an errno value.
std::string ioErrorMessage(int systemError);

} // namespace velkoran
