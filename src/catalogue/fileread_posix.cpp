// The POSIX reading of catalogue and picture files (catalogue/fileread_system.h).

#include "catalogue/fileread_system.h"

#include "common/system.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkoran {

namespace {

// Closes the descriptor on every way out of readRegularFile.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

SystemFileRead failed(int error) {
    return {SystemFileRead::Outcome::Failed, systemErrorReason(error), {}};
}

} // namespace

SystemFileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
    // A path that is plainly no regular file is refused before it is opened,
    // since opening some devices has effects of its own. When the lookup
    // fails, the open below reports the system's reason.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
        return {SystemFileRead::Outcome::NotRegularFile, {}, {}};

    // The path may have changed since, so the open still must not block (a
    // FIFO without a writer would wait for one) and the check is repeated on
    // what was opened.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failed(errno);
    const FileDescriptor file(fd);

    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return failed(errno);
    if (!S_ISREG(status.st_mode))
        return {SystemFileRead::Outcome::NotRegularFile, {}, {}};
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return {SystemFileRead::Outcome::TooLarge, {}, {}};

    return readToEnd(
        static_cast<std::size_t>(status.st_size), maxBytes,
        [&file](unsigned char* data, std::size_t capacity) -> std::optional<std::size_t> {
            for (;;) {
                const ssize_t got = ::read(file.get(), data, capacity);
                if (got >= 0)
                    return static_cast<std::size_t>(got);
                if (errno != EINTR)
                    return std::nullopt;
            }
        },
        [] { return failed(errno); });
}

} // namespace velkoran
