#include "catalogue/fileread.h"

#include "catalogue/fileread_system.h"
#include "common/utf8path.h"

#include <filesystem>

namespace velkoran {

namespace {

std::string sizeLimitText(std::size_t maxBytes) {
    if (maxBytes % (1024 * 1024) == 0)
        return std::to_string(maxBytes / (1024 * 1024)) + " MB";
    return std::to_string(maxBytes) + " bytes";
}

} // namespace

std::string fullPathOf(const std::string& path) {
    if (path.empty() || utf8Path(path).is_absolute())
        return path;
    std::error_code failed;
    const auto absolute = std::filesystem::absolute(utf8Path(path), failed);
    return failed ? path : utf8String(absolute);
}

std::string cannotOpenMessage(const std::string& path, const std::string& reason) {
    // The message names the file by its full path, so a relative name given
    // on a command line is shown from the current folder.
    return "Cannot open file \"" + fullPathOf(path) + "\". " + reason;
}

Result<std::vector<unsigned char>> readInputFile(const std::string& path, std::size_t maxBytes) {
    SystemFileRead read = readRegularFile(path, maxBytes);
    switch (read.outcome) {
    case SystemFileRead::Outcome::Read:
        return std::move(read.bytes);
    case SystemFileRead::Outcome::NotRegularFile:
        return Error{cannotOpenMessage(path, "It is not a regular file")};
    case SystemFileRead::Outcome::TooLarge:
        return Error{cannotOpenMessage(path, "It is larger than " + sizeLimitText(maxBytes))};
    case SystemFileRead::Outcome::Failed:
        break;
    }
    return Error{cannotOpenMessage(path, read.reason)};
}

} // namespace velkoran
