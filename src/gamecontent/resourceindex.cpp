/*
 * Makes one pass over an index text, splitting each trimmed line at its first '=' and the value at
 * its first ':', and recording a line that cannot be split as a problem without ending the pass.
 */
#include "gamecontent/resourceindex.h"

#include "gamecontent/textlines.h"

namespace velkoran {

namespace {

// The result is a view into `text`, so it must not outlive it.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

void readResourceIndex(std::string_view text, const std::string& fileDescription, int scale,
                       ResourceIndex& index, std::vector<ContentProblem>& problems) {
    forEachLine(text, [&](std::string_view raw, std::size_t lineNumber) {
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#')
            return true;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back({ContentProblemKind::IndexLineNoEquals, {fileDescription, std::to_string(lineNumber)}});
            return true;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        // Tested before the value is parsed, so an unwanted key with a malformed value adds no
        // problem.
        if (!index.wanted.empty() && !index.wanted.contains(key))
            return true;
        const std::string_view value = trimmed(line.substr(equals + 1));
        const std::size_t colon = value.find(':');
        // Only the first colon splits: "GFXRES:a:b" gives the path "a:b". ":a" has an empty type
        // and is reported, while "GFXRES:" is kept with an empty path.
        if (colon == std::string_view::npos || colon == 0) {
            problems.push_back({ContentProblemKind::IndexLineNoType, {fileDescription, std::to_string(lineNumber)}});
            return true;
        }
        index.entries.insert_or_assign(std::string(key),
                                       ResourceEntry{std::string(value.substr(0, colon)),
                                                     std::string(value.substr(colon + 1)), fileDescription,
                                                     scale});
        return true;
    });
}

} // namespace velkoran
