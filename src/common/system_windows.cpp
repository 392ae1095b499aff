// The Windows answers to common/system.h, through the wide-character API so
// that folders with any name work.

#include "common/system.h"

#include "common/widetext.h"

#include <atomic>
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

namespace velkoran {

namespace {

DWORD attributesOf(const std::string& path) {
    if (path.empty())
        return INVALID_FILE_ATTRIBUTES;
    return ::GetFileAttributesW(wideText(path).c_str());
}

} // namespace

std::string executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
    const auto separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return {};
    // At the root of a drive the folder keeps its separator: "C:\".
    const bool atDriveRoot = separator == 2 && path[1] == L':';
    return utf8Text(path.substr(0, atDriveRoot ? separator + 1 : separator));
}

bool isExistingFolder(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool pathExists(const std::string& path) {
    return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool isWritableFolder(const std::string& path) {
    if (!isExistingFolder(path))
        return false;
    // Windows decides by the folder's access rules, the user's groups and
    // elevation, the medium and more; the one sure answer is to make a file
    // there. The file goes away when its handle closes.
    static std::atomic<unsigned> counter{0};
    std::wstring probe = wideText(path);
    if (!probe.empty() && probe.back() != L'\\' && probe.back() != L'/')
        probe += L'\\';
    probe += L".velkoran-probe-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(counter.fetch_add(1)) + L".tmp";
    const HANDLE file =
        ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

std::string environmentVariable(const char* name) {
    const std::wstring wideName = wideText(name);
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD length =
            ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0)
            return {}; // unset, or set to the empty text
        if (length < value.size()) {
            value.resize(length);
            return utf8Text(value);
        }
        // Too small: the length is the size that the value needs.
        value.resize(length);
    }
}

std::string homeFolder() {
    if (std::string profile = environmentVariable("USERPROFILE"); !profile.empty())
        return profile;
    const std::string drive = environmentVariable("HOMEDRIVE");
    const std::string path = environmentVariable("HOMEPATH");
    if (drive.empty() || path.empty())
        return {};
    return drive + path;
}

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        // Without the wide command line, the narrow arguments are all there is.
        return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8Text(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

std::string systemErrorReason(int code) {
    const DWORD error = static_cast<DWORD>(code);
    // The one reason that reads the same on every system, so that a full
    // disk is told in the same words wherever the program runs.
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return "No space left on device";
    return systemErrorText(error);
}

bool hasStandardStream(StandardStream stream) {
    // A window program started from the desktop or from a console without
    // redirection gets no handles; one started with its output sent to a
    // file or a pipe (as tests and scripts do) has them.
    const HANDLE handle =
        ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void useUtf8Console() {
    ::SetConsoleOutputCP(CP_UTF8);
}

} // namespace velkoran
