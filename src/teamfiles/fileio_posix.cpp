// The POSIX file operations of teamfiles/fileio.h.

#include "teamfiles/fileio.h"

#include "common/programfolder.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <iterator>
#include <optional>
#include <pthread.h>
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

// Returns 0 or the failed step's errno value; `replaced` says whether a
// file of the target's name was there.
int writeAtomically(const std::string& folder, const std::string& target,
                    const std::vector<unsigned char>& bytes, bool& replaced) {
    const ExistingTarget existing = checkExistingTarget(target);
    if (existing.refused != 0)
        return existing.refused;
    replaced = existing.exists;

    removeStaleTemporaryFiles(folder);
    std::string temporary;
    int descriptor = -1;
    // From its creation until the rename, an interruption takes the file
    // away; the interruptions wait while the file is made and the guard set.
    std::optional<RemoveOnInterrupt> interrupted;
    sigset_t interrupts, previousMask;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = joinPath(folder, temporaryFileName(static_cast<std::uint32_t>(::getpid())));
        ::pthread_sigmask(SIG_BLOCK, &interrupts, &previousMask);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        const int openError = errno;
        if (descriptor >= 0)
            interrupted.emplace(temporary);
        ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
        if (descriptor < 0 && openError != EEXIST)
            return openError;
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
    interrupted.reset();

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

// --- Interrupted saves ---------------------------------------------------
// The handler may only call async-signal-safe functions and read what was
// written before it was armed: the path lies in a fixed buffer.

constexpr int InterruptSignals[] = {SIGINT, SIGTERM};
constexpr std::size_t SignalCount = std::size(InterruptSignals);

char interruptedPath[PATH_MAX];
volatile std::sig_atomic_t interruptArmed = 0;
struct sigaction previousActions[SignalCount];
bool handlerInstalled[SignalCount] = {};

extern "C" void removeTemporaryAndGoOn(int signal) {
    const int savedErrno = errno;
    if (interruptArmed != 0) {
        interruptArmed = 0;
        ::unlink(interruptedPath);
    }
    // The signal then does what it did before: it is blocked while this
    // handler runs, and is delivered again once it returns.
    for (std::size_t i = 0; i < SignalCount; ++i) {
        if (InterruptSignals[i] == signal && handlerInstalled[i]) {
            ::sigaction(signal, &previousActions[i], nullptr);
            handlerInstalled[i] = false;
        }
    }
    ::raise(signal);
    errno = savedErrno;
}

} // namespace

RemoveOnInterrupt::RemoveOnInterrupt(const std::string& path) {
    if (path.empty() || path.size() >= sizeof interruptedPath || interruptArmed != 0)
        return;
    std::memcpy(interruptedPath, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    interruptArmed = 1;
    m_armed = true;
    for (std::size_t i = 0; i < SignalCount; ++i) {
        struct sigaction previous {};
        if (::sigaction(InterruptSignals[i], nullptr, &previous) != 0)
            continue;
        // An ignored signal ends nothing.
        if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndGoOn;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        previousActions[i] = previous;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        handlerInstalled[i] = ::sigaction(InterruptSignals[i], &action, nullptr) == 0;
    }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
    if (!m_armed)
        return;
    interruptArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    for (std::size_t i = 0; i < SignalCount; ++i) {
        if (handlerInstalled[i]) {
            handlerInstalled[i] = false;
            ::sigaction(InterruptSignals[i], &previousActions[i], nullptr);
        }
    }
}

bool processRuns(std::uint32_t processId) {
    // 0 and ids beyond pid_t name groups or nothing, never one process.
    if (processId == 0 || processId > static_cast<std::uint32_t>(INT_MAX))
        return false;
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

void removeStaleTemporaryFiles(const std::string& folder) {
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const int folderDescriptor = ::dirfd(listing);
    const auto self = static_cast<std::uint32_t>(::getpid());
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<std::uint32_t> owner = temporaryFileOwner(entry->d_name);
        if (!owner || (*owner != self && processRuns(*owner)))
            continue;
        struct stat status {};
        if (::fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        (void)::unlinkat(folderDescriptor, entry->d_name, 0);
    }
    ::closedir(listing);
}

Result<bool> writeFileAtomically(const std::string& folder, const std::string& target,
                                 const std::vector<unsigned char>& bytes) {
    bool replaced = false;
    if (const int failure = writeAtomically(folder, target, bytes, replaced); failure != 0)
        return saveStepError(SaveStep::WriteFile, target, folder, failure);
    return replaced;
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
