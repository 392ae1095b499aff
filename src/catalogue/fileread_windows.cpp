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

    // Others may not write the file, but the reads still go by what they
    // find: one byte more than the limit is asked for.
    SystemFileRead read{SystemFileRead::Outcome::Read, {}, {}};
    std::vector<unsigned char>& bytes = read.bytes;
    bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes)
                return {SystemFileRead::Outcome::TooLarge, {}, {}};
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
        }
        const std::size_t wanted = std::min<std::size_t>(bytes.size() - filled, 1u << 24);
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(wanted), &got, nullptr))
            return failed(::GetLastError());
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return read;
}

} // namespace velkoran
