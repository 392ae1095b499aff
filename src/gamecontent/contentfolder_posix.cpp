// The POSIX answers for the content search: the home folder, and the file
// tests. No registry, no %ProgramFiles%.

#include "gamecontent/contentfolder.h"

#include "common/system.h"

#include <sys/stat.h>

namespace velkoran {

ContentSearch systemContentSearch(std::string chosen) {
    ContentSearch search;
    search.chosen = std::move(chosen);
    search.home = homeFolder();
    search.exists = [](const std::string& path) { return pathExists(path); };
    search.isFile = [](const std::string& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    };
    return search;
}

} // namespace velkoran
