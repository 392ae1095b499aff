#pragma once

// The lines of the game's text files (index and animation files), which end
// at LF, CR LF or CR.

#include <cstddef>
#include <string_view>

namespace velkoran {

// Calls `visit(line, number)` for each line, numbered from 1, without its
// line break; a break at the very end adds no line. Stops early when
// `visit` returns false.
template <class Visit> void forEachLine(std::string_view text, Visit visit) {
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
        if (!visit(line, ++number))
            return;
    }
}

} // namespace velkoran
