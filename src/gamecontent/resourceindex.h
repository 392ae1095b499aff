#pragma once

// The game's resource index files (*.rmp): lines "key = TYPE:path", read as
// the game reads them. A later entry for a key replaces an earlier one, in
// one file and across files.

#include "gamecontent/contentproblem.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

struct ResourceEntry {
    std::string type; // "GFXRES", "SNDRES", ...
    std::string path; // as written, relative to the content folder
    std::string indexFile; // the index file that gave it (describeEntry)
    int scale = 1;         // the pixels of its pictures per pixel of the game's grid
};

struct ResourceIndex {
    std::map<std::string, ResourceEntry, std::less<>> entries;
    // When not empty, only these keys are kept: the game's index holds
    // thousands, and a reader that wants a few need not store the rest.
    std::set<std::string, std::less<>> wanted{};
};

// Adds the lines of one index file to `index`. Blank lines and lines that
// start with "#" are skipped; spaces and tabs around the key and the value
// do not count. A line without "=" or whose value has no "TYPE:" is skipped
// as the game skips it, and adds a problem that names `fileDescription`
// (describeEntry) and the line. Lines end at LF, CR LF or CR. Each entry
// keeps `scale`: 1 for the content's own index files, 2 or 4 for those of
// the high-resolution addons.
void readResourceIndex(std::string_view text, const std::string& fileDescription, int scale,
                       ResourceIndex& index, std::vector<ContentProblem>& problems);

} // namespace velkoran
