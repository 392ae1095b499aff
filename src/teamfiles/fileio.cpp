#include "teamfiles/fileio.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace velkoran {

std::string temporaryFileName(std::uint64_t processId) {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t value =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    value ^= processId << 32;
    value += counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15u;
    value ^= value >> 29;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return std::string(".velkoran-") + text + ".tmp";
}

std::string windowsErrorMessage(unsigned long windowsError) {
    switch (windowsError) {
    case 2: // ERROR_FILE_NOT_FOUND
        return "File not found";
    case 3: // ERROR_PATH_NOT_FOUND
        return "Invalid filename";
    case 4: // ERROR_TOO_MANY_OPEN_FILES
        return "Too many open files";
    case 5: // ERROR_ACCESS_DENIED
        return "File access denied";
    default:
        return "I/O error " + std::to_string(windowsError);
    }
}

} // namespace velkoran
