#include "gamecontent/resourceindex.h"

namespace velkoran {

namespace {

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
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trimmed(text.substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;

        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        const std::string_view key = equals == std::string_view::npos ? line : trimmed(line.substr(0, equals));
        if (equals == std::string_view::npos) {
            problems.push_back({ContentProblemKind::IndexLineNoEquals, {fileDescription, std::to_string(lineNumber)}});
            continue;
        }
        if (!index.wanted.empty() && !index.wanted.contains(key))
            continue;
        const std::string_view value = trimmed(line.substr(equals + 1));
        const std::size_t colon = value.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            problems.push_back({ContentProblemKind::IndexLineNoType, {fileDescription, std::to_string(lineNumber)}});
            continue;
        }
        index.entries.insert_or_assign(std::string(key),
                                       ResourceEntry{std::string(value.substr(0, colon)),
                                                     std::string(value.substr(colon + 1)), fileDescription,
                                                     scale});
    }
}

} // namespace velkoran
