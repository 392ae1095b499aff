/*
 * Reads a file through the system's readRegularFile and turns its outcome into either the bytes or
 * an error message. The system part reports only an outcome and a reason; the choice of message
 * and the full path shown in it are added here.
 */
#include "catalogue/fileread.h"

#include "catalogue/fileread_system.h"
#include "common/utf8path.h"

#include <filesystem>

namespace velkoran {

std::string fullPathOf(const std::string& path) {
    if (path.empty() || utf8Path(path).is_absolute())
        return path;
    std::error_code failed;
    const auto absolute = std::filesystem::absolute(utf8Path(path), failed);
    // The error_code overload reports failure without throwing, so the path as given can still go
    // into a message.
    return failed ? path : utf8String(absolute);
}

Result<std::vector<unsigned char>> readInputFile(const std::string& path, std::size_t maxBytes) {
    SystemFileRead read = readRegularFile(path, maxBytes);
    // The message names the file by its full path, so a relative name given
    // on a command line is shown from the current folder.
    switch (read.outcome) {
    case SystemFileRead::Outcome::Read:
        // A member of a local is not moved implicitly, so without std::move the whole buffer would
        // be copied.
        return std::move(read.bytes);
    case SystemFileRead::Outcome::NotRegularFile:
        return errorOf({MessageId::CannotOpenNotRegularFile, {fullPathOf(path)}});
    case SystemFileRead::Outcome::TooLarge: {
        constexpr std::size_t Megabyte = 1024 * 1024;
        // The default limit of 16777216 bytes divides evenly and is shown as 16; a limit of 1000
        // is given in bytes.
        if (maxBytes % Megabyte == 0)
            return errorOf({MessageId::CannotOpenLargerMegabytes,
                            {fullPathOf(path), std::to_string(maxBytes / Megabyte)}});
        return errorOf({MessageId::CannotOpenLargerBytes, {fullPathOf(path), std::to_string(maxBytes)}});
    }
    case SystemFileRead::Outcome::Failed:
        break;
    }
    return errorOf({MessageId::CannotOpenFile, {fullPathOf(path), read.reason}});
}

} // namespace velkoran
