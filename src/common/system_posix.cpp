// The POSIX answers to common/system.h.

#include "common/system.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velkoran {

std::string executableFolder() {
    char buffer[PATH_MAX];
    // readlink writes no ending null, so the string below is built from the returned length. A
    // failure returns -1 and ends in the empty text.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // For a program right under the root, such as "/tool", the slash is at 0 and substr(0, 0)
    // would give the empty text, which means "unknown" to callers. "/opt/game/tool" takes the last
    // line and gives "/opt/game".
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool isExistingFolder(const std::string& path) {
    if (path.empty())
        return false;
    struct stat status {};
    // stat follows links, so a link to a folder counts as one, while a dangling link fails here.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool pathExists(const std::string& path) {
    if (path.empty())
        return false;
    struct stat status {};
    // lstat looks at the link itself, not its target, so a dangling link still counts as something
    // at the path.
    return ::lstat(path.c_str(), &status) == 0;
}

bool isWritableFolder(const std::string& path) {
    // Creating a file takes both write and search permission on the folder. The folder test comes
    // first because access alone would also accept an executable file.
    return isExistingFolder(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return value != nullptr ? value : "";
}

std::string homeFolder() {
    if (std::string home = environmentVariable("HOME"); !home.empty())
        return home;
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no size, so a fixed size stands in before the value
    // is cast to an unsigned one.
    if (bufferSize <= 0)
        bufferSize = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null, so
    // both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return {};
    // The pw_dir text lies in buffer; the returned string copies it before buffer is destroyed.
    return found->pw_dir;
}

std::vector<std::string> programArguments(int argc, char** argv) {
    // With argc 0, argv + 1 would lie past argv + argc and the range would run backwards. With
    // argc 3 the result holds argv[1] and argv[2].
    if (argc <= 1)
        return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string systemErrorReason(int code) {
    // The C library's own texts, fixed here for the failures that a save or
    // a load meets, so that they read the same with any C library.
    switch (code) {
    case EPERM:
        return "Operation not permitted";
    case ENOENT:
        return "No such file or directory";
    case EIO:
        return "Input/output error";
    case ENXIO:
        return "No such device or address";
    case EBADF:
        return "Bad file descriptor";
    case ENOMEM:
        return "Cannot allocate memory";
    case EACCES:
        return "Permission denied";
    case EBUSY:
        return "Device or resource busy";
    case EEXIST:
        return "File exists";
    case EXDEV:
        return "Invalid cross-device link";
    case ENODEV:
        return "No such device";
    case ENOTDIR:
        return "Not a directory";
    case EISDIR:
        return "Is a directory";
    case EINVAL:
        return "Invalid argument";
    case ENFILE:
        return "Too many open files in system";
    case EMFILE:
        return "Too many open files";
    case ETXTBSY:
        return "Text file busy";
    case EFBIG:
        return "File too large";
    case ENOSPC:
        return "No space left on device";
    case EROFS:
        return "Read-only file system";
    case EMLINK:
        return "Too many links";
    case ENAMETOOLONG:
        return "File name too long";
    case ELOOP:
        return "Too many levels of symbolic links";
    case EDQUOT:
        return "Disk quota exceeded";
    case EILSEQ:
        return "Invalid or incomplete multibyte or wide character";
    default:
        break;
    }
    // Any other error in the "C" locale, whose texts are English, whatever
    // locale the program runs in (the window program takes the user's).
    std::string reason;
    if (const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        // The text is copied into reason before freelocale, since it need not outlive the locale.
        if (const char* text = ::strerror_l(code, plain))
            reason = text;
        ::freelocale(plain);
    }
    // Reached with nothing in reason when the locale could not be made or gave no text; the number
    // then keeps the message from being blank.
    if (reason.empty())
        reason = "Error " + std::to_string(code);
    return reason;
}

bool hasStandardStream(StandardStream) {
    return true;
}

void useUtf8Console() {}

} // namespace velkoran
