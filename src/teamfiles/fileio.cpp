/*
 * Builds the error of a failed save and the names of its temporary files. saveStepError starts
 * from the system's code and, when that says a path was not found, has brokenFolderWords climb
 * from the saving folder towards the root, asking the given PathInspector at each level.
 * temporaryFileName and temporaryFileOwner are a pair: one writes the process id into the name,
 * the other reads it back, so their layouts must change together.
 */
#include "teamfiles/fileio.h"

#include "common/system.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace velkoran {

namespace {

// The path without the separators at its end, keeping a root ("/", "C:\")
// whole.
std::string withoutTrailingSeparators(const std::string& path, Platform platform) {
    std::size_t end = path.size();
    // Stopping at 1 keeps "/" whole, and the check for 3 keeps "C:\"; "/a//" shrinks from 4 to 2
    // and gives "/a".
    while (end > 1 && isPathSeparator(path[end - 1], platform)) {
        if (platform == Platform::Windows && end == 3 && path[1] == ':')
            break;
        --end;
    }
    return path.substr(0, end);
}

// The folder that holds `path` (without trailing separators), or nothing at
// a root or for a name without a folder.
std::optional<std::string> parentOf(const std::string& path, Platform platform) {
    // Ends just past the last separator: for "/a/b" it is 3, so the parent is cut from "/a/" and
    // becomes "/a".
    std::size_t separator = path.size();
    while (separator > 0 && !isPathSeparator(path[separator - 1], platform))
        --separator;
    if (separator == 0 || separator == path.size())
        return std::nullopt; // "name", or a root such as "/" or "C:\"
    std::string parent = withoutTrailingSeparators(path.substr(0, separator), platform);
    if (platform == Platform::Windows && parent.size() == 2 && parent[1] == ':')
        parent += '\\';
    return parent;
}

} // namespace

std::optional<Message> brokenFolderWords(const std::string& folder, const PathInspector& inspect,
                                         Platform platform) {
    // Upwards from the folder itself: the last missing folder met before an
    // existing one is the topmost that is missing, and the first file met
    // stands where a folder belongs.
    std::optional<Message> broken;
    std::optional<std::string> path = withoutTrailingSeparators(folder, platform);
    // Each parent is shorter than the path before it, so the climb ends; an empty folder gives
    // nothing.
    while (path && !path->empty()) {
        switch (inspect(*path)) {
        case PathKind::Folder:
        case PathKind::Unknown:
            return broken;
        case PathKind::File:
            // Replaces a missing folder noted further down: below a file, every path counts as
            // missing, and the file is the cause.
            return Message{MessageId::DetailIsFile, {*path}};
        case PathKind::Other:
            return Message{MessageId::DetailNotFolder, {*path}};
        case PathKind::Missing:
            // Overwritten at each level: with only "/a" present, "/a/b/c" notes "/a/b/c", then
            // "/a/b", which is returned at "/a".
            broken = Message{MessageId::DetailFolderMissing, {*path}};
            break;
        }
        path = parentOf(*path, platform);
    }
    return broken;
}

Error saveStepError(SaveStep step, const std::string& path, const std::string& savingFolder, int systemError,
                    const PathInspector& inspect) {
    Error error = errorOf(ioErrorWords(systemError));
    if (isPathNotFoundError(systemError)) {
        if (std::optional<Message> broken = brokenFolderWords(savingFolder, inspect)) {
            addDetail(error, std::move(*broken));
            return error;
        }
    }
    // Also reached for a path-not-found code when the climb finds nothing broken.
    addDetail(error, {step == SaveStep::WriteFile ? MessageId::DetailCouldNotWrite
                                                  : MessageId::DetailCouldNotMakeFolder,
                      {path, systemErrorReason(systemError)}});
    return error;
}

namespace {

constexpr std::string_view TemporaryPrefix = ".velkoran-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t TemporaryDigits = 16;

} // namespace

std::string temporaryFileName(std::uint32_t processId) {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t value =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter separates calls that read the same clock value; the product may wrap, as the
    // arithmetic is unsigned.
    value += counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15u;
    // Only the low 32 bits reach the name, so the high bits are folded into them first.
    value ^= value >> 29;
    value ^= value >> 32;
    char text[TemporaryDigits + 1];
    // Both values fit in 32 bits, so each fills exactly 8 digits and the text its 17 bytes with
    // the final zero.
    std::snprintf(text, sizeof text, "%08lx%08lx", static_cast<unsigned long>(processId),
                  static_cast<unsigned long>(value & 0xFFFFFFFFu));
    return std::string(TemporaryPrefix) + text + std::string(TemporarySuffix);
}

std::optional<std::uint32_t> temporaryFileOwner(std::string_view fileName) {
    // The exact length, 10 + 16 + 4 = 30, comes first, so that prefix and suffix cannot overlap
    // and the digits lie between them.
    if (fileName.size() != TemporaryPrefix.size() + TemporaryDigits + TemporarySuffix.size() ||
        !fileName.starts_with(TemporaryPrefix) || !fileName.ends_with(TemporarySuffix))
        return std::nullopt;
    const std::string_view digits = fileName.substr(TemporaryPrefix.size(), TemporaryDigits);
    std::uint32_t owner = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'a' && c <= 'f'))
            return std::nullopt;
        // All 16 digits must be valid, but only the first 8 form the id: "000004d2" gives 1234.
        if (i < 8)
            owner = owner << 4 | static_cast<std::uint32_t>(digit ? c - '0' : c - 'a' + 10);
    }
    return owner;
}

Message windowsErrorWords(unsigned long windowsError) {
    switch (windowsError) {
    case 2: // ERROR_FILE_NOT_FOUND
        return {MessageId::ErrorFileNotFound};
    case 3: // ERROR_PATH_NOT_FOUND
        return {MessageId::ErrorInvalidFilename};
    case 4: // ERROR_TOO_MANY_OPEN_FILES
        return {MessageId::ErrorTooManyOpenFiles};
    case 5: // ERROR_ACCESS_DENIED
        return {MessageId::ErrorAccessDenied};
    default:
        // Codes without words of their own show their number: on POSIX a full disk arrives here as
        // 112, not as its errno value.
        return {MessageId::ErrorIo, {std::to_string(windowsError)}};
    }
}

std::string windowsErrorMessage(unsigned long windowsError) {
    return messageText(windowsErrorWords(windowsError));
}

std::string ioErrorMessage(int systemError) {
    return messageText(ioErrorWords(systemError));
}

} // namespace velkoran
