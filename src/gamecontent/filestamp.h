#pragma once

// What the cache of the game's pictures knows a file by: its size and
// modification time, from one question to the system (filestamp_posix.cpp,
// filestamp_windows.cpp).

#include <string>

namespace velkoran {

// "<size> <modification time>" of the regular file at the path, or "-" when
// no regular file stands there.
std::string fileStamp(const std::string& path);

} // namespace velkoran
