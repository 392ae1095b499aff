// The POSIX file operations of teamfiles/fileio.h.

#include "teamfiles/fileio.h"

#include "common/programfolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkoran {

namespace {

// On Windows a read-only file cannot be replaced; after a rename on POSIX
// the target's own permissions would not matter at all. The program keeps
// the Windows promise: a target that this process may not write, or that
// has no write permission bit for anyone (which root's access() ignores), is
// refused.
struct ExistingTarget {
    int refused = 0; // 0, or the errno value that refuses the save
    bool exists = false;
    struct stat status {};
};

ExistingTarget checkExistingTarget(const std::string& target) {
    ExistingTarget existing;
    if (::lstat(target.c_str(), &existing.status) != 0)
        return existing; // a missing target is normal; other errors show at creation
    existing.exists = true;
    const mode_t mode = existing.status.st_mode;
    if (S_ISDIR(mode)) {
        existing.refused = EISDIR;
    } else if (S_ISREG(mode)) {
        if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            existing.refused = EACCES;
        else if (::access(target.c_str(), W_OK) != 0)
            existing.refused = errno;
    }
    return existing;
}

bool writeAll(int descriptor, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Returns 0 or the failed step's errno value.
int writeAtomically(const std::string& folder, const std::string& target,
                    const std::vector<unsigned char>& bytes) {
    const ExistingTarget existing = checkExistingTarget(target);
    if (existing.refused != 0)
        return existing.refused;

    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = joinPath(folder, temporaryFileName(::getpid()));
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return errno;
    }
    if (descriptor < 0)
        return EEXIST;

    // The new file keeps the permissions and, where allowed, the owner of
    // the file it replaces. Failing to do so loses no data, so it is no
    // failure of the save.
    if (existing.exists && S_ISREG(existing.status.st_mode)) {
        (void)::fchmod(descriptor, existing.status.st_mode & 0777);
        // fchown() is marked so that a cast to void does not silence the
        // warning about its unused result; the result is tested and let go.
        if ((existing.status.st_uid != ::geteuid() || existing.status.st_gid != ::getegid()) &&
            ::fchown(descriptor, existing.status.st_uid, existing.status.st_gid) != 0) {
        }
    }

    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(descriptor);
        ::unlink(temporary.c_str());
        return error;
    };
    if (!writeAll(descriptor, bytes))
        return fail(errno, true);
    if (::fsync(descriptor) != 0)
        return fail(errno, true);
    // Linux closes the descriptor even when close() reports EINTR, and the
    // data is already on disk after fsync(), so only other errors count.
    if (::close(descriptor) != 0 && errno != EINTR)
        return fail(errno, false);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(errno, false);

    // Make the rename itself durable. The new file is already in place, so
    // a failure here is not reported as a failed save.
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        (void)::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return 0;
}

// Makes one folder; an existing entry of that name is left to the write
// that follows, which fails on anything but a folder.
int makeOneFolder(const std::string& folder, mode_t mode) {
    if (::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST)
        return 0;
    return errno;
}

} // namespace

Status writeFileAtomically(const std::string& folder, const std::string& target,
                           const std::vector<unsigned char>& bytes) {
    if (const int failure = writeAtomically(folder, target, bytes); failure != 0)
        return saveStepError(SaveStep::WriteFile, target, folder, failure);
    return success();
}

Status createFolder(const std::string& folder, FolderCreation creation) {
    if (creation == FolderCreation::Never)
        return success();
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty())
        return success();
    int failure = 0;
    std::string made = path;
    if (creation == FolderCreation::LastPart) {
        failure = makeOneFolder(path, 0755);
    } else {
        // Each missing folder from the top down; the ones that exist are
        // passed by.
        for (std::size_t slash = path.find('/', 1); failure == 0; slash = path.find('/', slash + 1)) {
            made = path.substr(0, slash);
            failure = makeOneFolder(made, 0700);
            if (slash == std::string::npos)
                break;
        }
    }
    if (failure != 0)
        return saveStepError(SaveStep::MakeFolder, made, folder, failure);
    return success();
}

PathKind inspectPath(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
    if (S_ISDIR(status.st_mode))
        return PathKind::Folder;
    return S_ISREG(status.st_mode) ? PathKind::File : PathKind::Other;
}

bool isPathNotFoundError(int systemError) {
    return systemError == ENOENT || systemError == ENOTDIR;
}

int windowsErrorCode(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return 3; // ERROR_PATH_NOT_FOUND
    case EMFILE:
    case ENFILE:
        return 4; // ERROR_TOO_MANY_OPEN_FILES
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return 5; // ERROR_ACCESS_DENIED
    case ETXTBSY:
    case EBUSY:
        return 32; // ERROR_SHARING_VIOLATION
    case ENOSPC:
    case EDQUOT:
        return 112; // ERROR_DISK_FULL
    case EINVAL:
    case EILSEQ:
        return 123; // ERROR_INVALID_NAME
    case ENAMETOOLONG:
        return 206; // ERROR_FILENAME_EXCED_RANGE
    case EIO:
        return 1117; // ERROR_IO_DEVICE
    default:
        return 0;
    }
}

Message ioErrorWords(int systemError) {
    // A save creates its file, so ENOENT means a missing folder, which
    // Windows calls path not found; no errno value gives Windows's "File not
    // found". An errno value without a Windows code is shown as itself, and
    // never through the table: errno 3 and 4 are no Windows codes 3 and 4.
    if (const int code = windowsErrorCode(systemError); code != 0)
        return windowsErrorWords(static_cast<unsigned long>(code));
    return {MessageId::ErrorIo, {std::to_string(systemError)}};
}

} // namespace velkoran
