#pragma once

// Files that the fuzz targets rewrite for every input: a folder of the
// process's own in memory where one can be had, and a write that keeps the
// file's inode, so every hard link to it sees the new bytes.

#include "fuzzsupport.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <fcntl.h>
#include <unistd.h>

namespace velkoran::fuzzing {

inline void overwrite(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        broken("cannot write the scratch folder");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            broken("cannot write the scratch folder");
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
}

// Every input rewrites files, which a disk file system turns into journal
// work costing milliseconds; a memory file system keeps the run fast.
// TMPDIR, when set, still decides.
inline std::filesystem::path scratchRoot() {
    if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

} // namespace velkoran::fuzzing
