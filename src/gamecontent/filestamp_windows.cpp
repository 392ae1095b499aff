/*
 * Builds the stamp from one attribute query, with the last write time as a count of 100-nanosecond
 * units.
 */
#include "gamecontent/filestamp.h"

#include "common/widetext.h"

#include <windows.h>

#include <cstdint>

namespace velkoran {

std::string fileStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wideText(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return "-";
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967296 + 5 = 4294967301.
    const std::uint64_t size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    const std::uint64_t time =
        (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    return std::to_string(size) + " " + std::to_string(time);
}

} // namespace velkoran
