#pragma once

// What the core asks of the operating system about files, folders and the
// environment. The rules that use these answers take them as arguments
// (FolderTest below), so they are tested without touching the disk; this
// header is the seam where each system's implementation plugs in
// (system_posix.cpp here).

#include <functional>
#include <string>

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

// The value of an environment variable; empty when it is unset.
std::string environmentVariable(const char* name);

// The user's home folder: $HOME, or the password database's entry when HOME
// is unset or empty. Empty when neither is known.
std::string homeFolder();

} // namespace velkoran
