#pragma once

// The system's part of readInputFile (catalogue/fileread.h): each system
// opens and reads a file its own way (fileread_posix.cpp,
// fileread_windows.cpp); the messages are made in one place, fileread.cpp.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velkoran {

struct SystemFileRead {
    enum class Outcome { Read, NotRegularFile, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    std::string reason;               // Failed: the system's own text, without a final period
    std::vector<unsigned char> bytes; // Read: the whole file
};

// Reads the regular file at `path` whole, when it holds at most `maxBytes`
// bytes. Anything else (a folder, a device, a pipe) is refused before a byte
// of it is read, and opening it must not block.
SystemFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// The reading of an opened file that both systems share. The file may change
// after its size was taken, so the reads go by what they find and enforce
// the limit themselves: the buffer starts one byte larger than `sizeNow`
// (which must be at most `maxBytes`) and grows up to `maxBytes` + 1 bytes, so
// that a file that has grown past the limit is noticed and refused.
// `readSome(data, capacity)` reads at most `capacity` bytes into `data` and
// returns how many it read (0 at the end of the file), or std::nullopt when
// the read failed; then `failure()` gives the outcome, with the system's
// reason.
template <typename ReadSome, typename Failure>
SystemFileRead readToEnd(std::size_t sizeNow, std::size_t maxBytes, ReadSome readSome, Failure failure) {
    SystemFileRead read{SystemFileRead::Outcome::Read, {}, {}};
    std::vector<unsigned char>& bytes = read.bytes;
    bytes.resize(sizeNow + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes)
                return {SystemFileRead::Outcome::TooLarge, {}, {}};
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
        }
        const std::optional<std::size_t> got = readSome(bytes.data() + filled, bytes.size() - filled);
        if (!got)
            return failure();
        if (*got == 0)
            break;
        filled += *got;
    }
    bytes.resize(filled);
    return read;
}

} // namespace velkoran
