#include "teamfiles/fileio.h"

namespace velkoran {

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
