#pragma once

// The system's part of readInputFile (catalogue/fileread.h): each system
// opens and reads a file its own way (fileread_posix.cpp,
// fileread_windows.cpp); the messages are made in one place, fileread.cpp.

#include <cstddef>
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

} // namespace velkoran
