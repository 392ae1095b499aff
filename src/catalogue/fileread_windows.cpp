// The Windows reading of catalogue and picture files
// (catalogue/fileread_system.h), through the wide-character API.

#include "catalogue/fileread_system.h"

#include "common/widetext.h"

#include <algorithm>
#include <cstdint>
#include <windows.h>

namespace velkoran {

namespace {

// Closes the handle on every way out of readRegularFile.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

SystemFileRead failed(DWORD error) {
    return {SystemFileRead::Outcome::Failed, systemErrorText(error), {}};
}

} // namespace

SystemFileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
    const std::wstring widePath = wideText(path);
    // A folder is refused by name; opening one would fail with "access
    // denied", which is no help.
    const DWORD attributes = ::GetFileAttributesW(widePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {SystemFileRead::Outcome::NotRegularFile, {}, {}};

    // Others may read the file meanwhile but not write it; a file that
    // another program holds open for writing cannot be opened at all.
    const FileHandle file(::CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return failed(::GetLastError());

    // Devices (CON, NUL, COM1) and pipes open like files; only a file on a
    // disk is read.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        return {SystemFileRead::Outcome::NotRegularFile, {}, {}};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information))
        return failed(::GetLastError());
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {SystemFileRead::Outcome::NotRegularFile, {}, {}};
    const std::uint64_t size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > maxBytes)
        return {SystemFileRead::Outcome::TooLarge, {}, {}};

    // Others may not write the file meanwhile; the reads still go by what
    // they find.
    return readToEnd(
        static_cast<std::size_t>(size), maxBytes,
        [&file](unsigned char* data, std::size_t capacity) -> std::optional<std::size_t> {
            DWORD got = 0;
            const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 24));
            if (!::ReadFile(file.get(), data, wanted, &got, nullptr))
                return std::nullopt;
            return got;
        },
        [] { return failed(::GetLastError()); });
}

} // namespace velkoran
