#pragma once

#include "common/result.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velkoran {

// No catalogue or picture file larger than this is read.
inline constexpr std::size_t MaxInputFileBytes = std::size_t{16} * 1024 * 1024;

// Reads a whole regular file into memory. The file is opened without
// blocking and checked before anything is read, so that a folder, a FIFO or a
// device named as a catalogue or picture fails at once instead of hanging or
// filling memory. Every failure reads "Cannot open file "<full path>". <reason>",
// where the reason is the system's own text for a failed open or read, or
// says that the path is not a regular file or is larger than the limit. A
// relative path is shown as the full path it stands for.
Result<std::vector<unsigned char>> readInputFile(const std::string& path,
                                                 std::size_t maxBytes = MaxInputFileBytes);

// The full path that a path stands for: a relative path is taken from the
// current folder (on Windows, a path from the root of the current drive gets
// its drive). The path itself when it is full, or cannot be made so.
std::string fullPathOf(const std::string& path);

} // namespace velkoran
