#pragma once

// What the core asks of the operating system about files, folders and the
// environment. The rules that use these answers take them as arguments
// (FolderTest below), so they are tested without touching the disk; this
// header is the seam where each system's implementation plugs in
// (system_posix.cpp, system_windows.cpp). Paths and values are UTF-8 text on
// every system.

#include <functional>
#include <string>
#include <vector>

namespace velkoran {

// Answers a yes-or-no question about a path: whether it is an existing
// folder, or a folder that this process may write in.
using FolderTest = std::function<bool(const std::string& path)>;

// The folder of the running executable, without a trailing separator (except
// at the root). Empty when the system cannot tell.
std::string executableFolder();

// True when the path names a directory, or a link to one; a file, a missing
// path and a path that cannot be examined are no folder.
bool isExistingFolder(const std::string& path);

// True when something (a file, a folder, even a dangling link) stands at the
// path.
bool pathExists(const std::string& path);

// True when the path is an existing folder in which this process may create
// files.
bool isWritableFolder(const std::string& path);

// The value of an environment variable; empty when it is unset or set to the
// empty text.
std::string environmentVariable(const char* name);

// The user's home folder: $HOME, or the password database's entry when HOME
// is unset or empty; on Windows %USERPROFILE%, else %HOMEDRIVE%%HOMEPATH%.
// Empty when none is known.
std::string homeFolder();

// The program's command-line arguments after its own name, as UTF-8 text.
// POSIX systems pass them as they are; Windows hands main() the arguments in
// its ANSI code page, which cannot spell every name, so they are read from
// the wide-character command line instead.
std::vector<std::string> programArguments(int argc, char** argv);

// The system's own reason for a failure, as one English clause without a
// final period: for an errno value on POSIX systems ("Permission denied",
// "No space left on device"), for a GetLastError code on Windows (the
// system's message, which follows the language of Windows). The POSIX text
// does not follow the user's locale, so that the messages that name it, and
// the tests that check them, stay the same everywhere; a full disk reads "No
// space left on device" on both systems.
std::string systemErrorReason(int code);

// Which of the standard streams a program writes to.
enum class StandardStream { Output, Error };

// Whether text written to a standard stream reaches anyone: a console, a
// file or a pipe. POSIX programs always have their streams; a Windows
// window program started from the desktop has none, and must show what it
// has to say in a message box instead.
bool hasStandardStream(StandardStream stream);

// Makes the console show the program's UTF-8 output as such (Windows
// consoles start in an older code page); nothing to do elsewhere.
void useUtf8Console();

} // namespace velkoran
