// The Windows file operations of teamfiles/fileio.h, through the
// wide-character API so that a team name in any script names its file.

#include "teamfiles/fileio.h"

#include "common/programfolder.h"
#include "common/widetext.h"

#include <algorithm>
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

// Returns 0 or the GetLastError value of the failed step.
DWORD writeAtomically(const std::string& folder, const std::string& target,
                      const std::vector<unsigned char>& bytes) {
    const std::wstring wideTarget = wideText(target);
    if (const DWORD refused = checkExistingTarget(wideTarget); refused != 0)
        return refused;

    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = wideText(joinPath(folder, temporaryFileName(::GetCurrentProcessId()), Platform::Windows));
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return ::GetLastError();
    }
    if (file == INVALID_HANDLE_VALUE)
        return ERROR_FILE_EXISTS;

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

} // namespace

Status writeFileAtomically(const std::string& folder, const std::string& target,
                           const std::vector<unsigned char>& bytes) {
    if (const DWORD failure = writeAtomically(folder, target, bytes); failure != 0)
        return saveStepError(SaveStep::WriteFile, target, folder, static_cast<int>(failure));
    return success();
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
