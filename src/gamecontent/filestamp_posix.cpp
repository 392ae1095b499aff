/*
 * Builds the stamp from a single stat call; nanoseconds are included so that two writes within one
 * second can still differ.
 */
#include "gamecontent/filestamp.h"

#include <sys/stat.h>

namespace velkoran {

std::string fileStamp(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return "-";
    return std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

} // namespace velkoran
