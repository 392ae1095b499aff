// The Windows file operations of teamfiles/fileio.h, through the
// wide-character API so that a team name in any script names its file.

#include "teamfiles/fileio.h"

#include "common/programfolder.h"
#include "common/widetext.h"

#include <algorithm>
#include <csignal>
#include <iterator>
#include <optional>
#include <windows.h>

namespace velkoran {

namespace {

// Windows refuses to replace a read-only file, and a folder is no file; the
// save stops before it writes anything. Returns 0 or the refusing code.
DWORD checkExistingTarget(const std::wstring& target) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0; // a missing target is normal; other errors show at creation
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return ERROR_ACCESS_DENIED;
    return 0;
}

bool writeAll(HANDLE file, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 20);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr))
            return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

// Returns 0 or the GetLastError value of the failed step; `replaced` says
// whether a file of the target's name was there.
DWORD writeAtomically(const std::string& folder, const std::string& target,
                      const std::vector<unsigned char>& bytes, bool& replaced) {
    const std::wstring wideTarget = wideText(target);
    if (const DWORD refused = checkExistingTarget(wideTarget); refused != 0)
        return refused;
    replaced = ::GetFileAttributesW(wideTarget.c_str()) != INVALID_FILE_ATTRIBUTES;

    removeStaleTemporaryFiles(folder);
    std::string temporaryPath;
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporaryPath = joinPath(folder, temporaryFileName(::GetCurrentProcessId()), Platform::Windows);
        temporary = wideText(temporaryPath);
        // Shared for deletion, so that an interruption can take it away
        // while it is open.
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return ::GetLastError();
    }
    if (file == INVALID_HANDLE_VALUE)
        return ERROR_FILE_EXISTS;
    std::optional<RemoveOnInterrupt> interrupted;
    interrupted.emplace(temporaryPath);

    const auto fail = [&](bool open) {
        const DWORD error = ::GetLastError();
        if (open)
            ::CloseHandle(file);
        ::DeleteFileW(temporary.c_str());
        return error;
    };
    if (!writeAll(file, bytes))
        return fail(true);
    if (!::FlushFileBuffers(file))
        return fail(true);
    if (!::CloseHandle(file))
        return fail(false);
    if (!::MoveFileExW(temporary.c_str(), wideTarget.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(false);
    interrupted.reset();
    return 0;
}

// Makes one folder; an existing entry of that name is left to the write
// that follows, which fails on anything but a folder.
DWORD makeOneFolder(const std::string& folder) {
    if (::CreateDirectoryW(wideText(folder).c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return 0;
    return ::GetLastError();
}

bool isSeparator(char c) {
    return isPathSeparator(c, Platform::Windows);
}

// Where the folders that may be made begin: after "C:\", after
// "\\server\share\", after a leading "\", else at the start.
std::size_t firstMakeableFolder(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':')
        return path.size() > 2 && isSeparator(path[2]) ? 3 : 2;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // Past the server's name and the share's name.
        std::size_t position = 2;
        for (int part = 0; part < 2 && position < path.size(); ++part) {
            while (position < path.size() && !isSeparator(path[position]))
                ++position;
            if (position < path.size())
                ++position;
        }
        return position;
    }
    return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

// --- Interrupted saves ---------------------------------------------------
// Windows runs a console control handler on a thread of its own, and the C
// runtime's signal handlers on the thread that raised the signal; both read
// the path from a fixed buffer written before the guard was armed.

wchar_t interruptedPath[32768];
volatile LONG interruptArmed = 0;
constexpr int InterruptSignals[] = {SIGINT, SIGTERM};
constexpr std::size_t SignalCount = std::size(InterruptSignals);
using SignalHandler = void (*)(int);
SignalHandler previousHandlers[SignalCount] = {};
bool handlerInstalled[SignalCount] = {};

void removeTemporaryFile() {
    if (::InterlockedCompareExchange(&interruptArmed, 0, 1) == 1)
        ::DeleteFileW(interruptedPath);
}

BOOL WINAPI removeOnControl(DWORD) {
    removeTemporaryFile();
    return FALSE; // the next handler, in the end Windows's own, ends the process
}

extern "C" void __cdecl removeOnSignal(int signal) {
    removeTemporaryFile();
    for (std::size_t i = 0; i < SignalCount; ++i) {
        if (InterruptSignals[i] == signal && handlerInstalled[i]) {
            handlerInstalled[i] = false;
            std::signal(signal, previousHandlers[i]);
        }
    }
    std::raise(signal);
}

} // namespace

RemoveOnInterrupt::RemoveOnInterrupt(const std::string& path) {
    const std::wstring wide = wideText(path);
    if (wide.empty() || wide.size() >= std::size(interruptedPath) || interruptArmed != 0)
        return;
    std::copy(wide.begin(), wide.end(), interruptedPath);
    interruptedPath[wide.size()] = L'\0';
    ::InterlockedExchange(&interruptArmed, 1);
    m_armed = true;
    ::SetConsoleCtrlHandler(removeOnControl, TRUE);
    for (std::size_t i = 0; i < SignalCount; ++i) {
        const SignalHandler previous = std::signal(InterruptSignals[i], removeOnSignal);
        if (previous == SIG_ERR)
            continue;
        if (previous == SIG_IGN) {
            std::signal(InterruptSignals[i], SIG_IGN);
            continue;
        }
        previousHandlers[i] = previous;
        handlerInstalled[i] = true;
    }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
    if (!m_armed)
        return;
    ::InterlockedExchange(&interruptArmed, 0);
    ::SetConsoleCtrlHandler(removeOnControl, FALSE);
    for (std::size_t i = 0; i < SignalCount; ++i) {
        if (handlerInstalled[i]) {
            handlerInstalled[i] = false;
            std::signal(InterruptSignals[i], previousHandlers[i]);
        }
    }
}

bool processRuns(std::uint32_t processId) {
    if (processId == 0)
        return false;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return ::GetLastError() != ERROR_INVALID_PARAMETER; // no such process; else it runs, out of reach
    DWORD exitCode = 0;
    const bool runs = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    ::CloseHandle(process);
    return runs;
}

void removeStaleTemporaryFiles(const std::string& folder) {
    const std::wstring pattern = wideText(joinPath(folder, ".velkoran-*.tmp", Platform::Windows));
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const std::uint32_t self = ::GetCurrentProcessId();
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
            continue;
        const std::string name = utf8Text(found.cFileName);
        const std::optional<std::uint32_t> owner = temporaryFileOwner(name);
        if (!owner || (*owner != self && processRuns(*owner)))
            continue;
        ::DeleteFileW(wideText(joinPath(folder, name, Platform::Windows)).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

Result<bool> writeFileAtomically(const std::string& folder, const std::string& target,
                                 const std::vector<unsigned char>& bytes) {
    bool replaced = false;
    if (const DWORD failure = writeAtomically(folder, target, bytes, replaced); failure != 0)
        return saveStepError(SaveStep::WriteFile, target, folder, static_cast<int>(failure));
    return replaced;
}

Status createFolder(const std::string& folder, FolderCreation creation) {
    if (creation == FolderCreation::Never)
        return success();
    std::string path = folder;
    while (path.size() > 1 && isSeparator(path.back()) && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    if (path.empty())
        return success();
    DWORD failure = 0;
    std::string made = path;
    if (creation == FolderCreation::LastPart) {
        failure = makeOneFolder(path);
    } else {
        // Each missing folder from the top down; the ones that exist, and
        // the drive or share at the top, are passed by.
        std::size_t start = firstMakeableFolder(path);
        while (failure == 0 && start < path.size()) {
            std::size_t end = start;
            while (end < path.size() && !isSeparator(path[end]))
                ++end;
            if (end > start) {
                made = path.substr(0, end);
                failure = makeOneFolder(made);
            }
            start = end + 1;
        }
    }
    if (failure != 0)
        return saveStepError(SaveStep::MakeFolder, made, folder, static_cast<int>(failure));
    return success();
}

PathKind inspectPath(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wideText(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return isPathNotFoundError(static_cast<int>(error)) ? PathKind::Missing : PathKind::Unknown;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

bool isPathNotFoundError(int systemError) {
    switch (static_cast<DWORD>(systemError)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY: // a file where the path needs a folder
        return true;
    default:
        return false;
    }
}

Message ioErrorWords(int systemError) {
    return windowsErrorWords(static_cast<unsigned long>(static_cast<DWORD>(systemError)));
}

} // namespace velkoran
