/*
 * Checks and tidies content paths as text alone, without asking the file system. contentPathBeside
 * joins a name to its naming file's folder and leaves the verdict on the result to contentPath.
 */
#include "gamecontent/contentpath.h"

#include <vector>

namespace velkoran {

std::optional<std::string> contentPath(std::string_view path) {
    if (path.empty() || path.front() == '/')
        return std::nullopt;
    // "\" and ":" would be separators or a drive on Windows; the game's own
    // paths never hold them.
    if (path.find_first_of("\\:") != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        // A ".." is refused even where it would stay inside, as in "a/../b", while "a/./b//c"
        // becomes "a/b/c".
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty())
                out += '/';
            out += part;
        }
        start = end + 1;
    }
    // Reached by paths such as "." or "./", which name no file.
    if (out.empty())
        return std::nullopt;
    return out;
}

std::optional<std::string> contentPathBeside(std::string_view namingFile, std::string_view name) {
    // The name is checked alone first: "/x" joined to "a/" would give "a//x" and pass as "a/x".
    if (!contentPath(name))
        return std::nullopt;
    const std::size_t slash = namingFile.rfind('/');
    if (slash == std::string_view::npos)
        return contentPath(name);
    std::string joined(namingFile.substr(0, slash + 1));
    joined += name;
    return contentPath(joined);
}

} // namespace velkoran
