/*
 * Works out where the program's data lives from the executable's folder, by text operations on
 * paths plus a folder test passed in as an argument. programFolder feeds the real system into
 * dataFolderFor, which builds each candidate with joinPath and tests them in order. Nothing is
 * cached, so each call asks the system again.
 */
#include "common/programfolder.h"

#include <algorithm>

namespace velkoran {

namespace {

// The folder that holds `folder`, or the root itself for the root.
std::string parentFolder(const std::string& folder, Platform platform) {
    std::size_t end = folder.size();
    while (end > 0 && isPathSeparator(folder[end - 1], platform))
        --end;
    while (end > 0 && !isPathSeparator(folder[end - 1], platform))
        --end;
    // No parent is left in the text: "bin" gives ".", while "/" or "//" gives "/".
    if (end == 0)
        return folder.empty() || !isPathSeparator(folder[0], platform) ? std::string(".")
                                                                       : folder.substr(0, 1);
    // Stops at 1 so that the parent of "/bin" stays "/" and doesn't become empty.
    while (end > 1 && isPathSeparator(folder[end - 1], platform))
        --end;
    return folder.substr(0, end);
}

} // namespace

std::string programFolder() {
    return dataFolderFor(executableFolder(), isExistingFolder);
}

std::string dataFolderFor(const std::string& executableFolder, const FolderTest& isFolder,
                          Platform platform) {
    // Without this, joinPath would turn the empty folder into "/ships" and test the root.
    if (executableFolder.empty())
        return {};
    // A Windows program keeps its data beside it, wherever it is unpacked.
    if (platform == Platform::Windows)
        return executableFolder;
    if (isFolder(joinPath(executableFolder, "ships", platform)))
        return executableFolder;
    // "/usr/bin" gives "/usr/share/velkoran"; "/bin" gives "/share/velkoran".
    const std::string installed =
        joinPath(parentFolder(executableFolder, platform), "share/velkoran", platform);
    if (isFolder(installed))
        return installed;
    return executableFolder;
}

std::string joinPath(const std::string& folder, const std::string& relative, Platform platform) {
    const char separator = pathSeparator(platform);
    std::string tail = relative;
    if (platform == Platform::Windows)
        std::replace(tail.begin(), tail.end(), '/', separator);
    // For the folder "/" this reaches 0, and the separator added below restores the root.
    std::size_t end = folder.size();
    while (end > 0 && isPathSeparator(folder[end - 1], platform))
        --end;
    return folder.substr(0, end) + separator + tail;
}

} // namespace velkoran
