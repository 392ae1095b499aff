#include "common/programfolder.h"

#include <climits>
#include <unistd.h>

namespace velkoran {

std::string programFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(length));
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string joinPath(const std::string& folder, const std::string& relative) {
    if (folder.empty())
        return "/" + relative;
    if (folder.back() == '/')
        return folder + relative;
    return folder + "/" + relative;
}

} // namespace velkoran
