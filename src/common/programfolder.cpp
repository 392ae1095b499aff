#include "common/programfolder.h"

#include <algorithm>

namespace velkoran {

std::string programFolder() {
    return executableFolder();
}

std::string joinPath(const std::string& folder, const std::string& relative, Platform platform) {
    const char separator = pathSeparator(platform);
    std::string tail = relative;
    if (platform == Platform::Windows)
        std::replace(tail.begin(), tail.end(), '/', separator);
    std::size_t end = folder.size();
    while (end > 0 && isPathSeparator(folder[end - 1], platform))
        --end;
    return folder.substr(0, end) + separator + tail;
}

} // namespace velkoran
