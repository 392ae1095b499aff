#pragma once

// The game's content as the game sees it: the loose files of the content
// folder first, then the packages (packages/*.uqm and *.zip, of two the
// later file name first), then the addons' packages below "addons/". A
// scan lists what is there without opening any archive; the archives are
// opened when a file is first looked for in them, each once.

#include "gamecontent/contentproblem.h"
#include "gamecontent/shipraces.h"
#include "gamecontent/ziparchive.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velkoran {

// No file of the content is read past this size, expanded.
inline constexpr std::size_t MaxContentFileBytes = std::size_t{16} * 1024 * 1024;

struct ContentArchive {
    std::string path;       // the archive file
    std::string mountPoint; // where its entries appear: "", "addons/" or "addons/<name>/"
};

struct ContentLayout {
    std::string folder;
    std::vector<ContentArchive> archives;  // the first one that holds a file wins
    std::vector<std::string> looseIndexFiles; // content paths of the loose *.rmp files read
    // The HD edition's high-resolution addon whose index files are read
    // after the content's own ("hires4x", else "hires2x"; empty for none),
    // and how many of its pixels make one of the grid's.
    std::string hiresAddon;
    int hiresScale = 1;
    ContentEdition edition = ContentEdition::UrQuanMasters;
    // What the scan saw, one line per file with its size and modification
    // time: the archives and the loose index files. The cache holds while
    // this stays the same.
    std::string stamp;
};

// Lists the content folder; a folder that cannot be listed is a problem.
std::variant<ContentLayout, ContentProblem> scanContent(const std::string& folder);

class ContentFiles {
public:
    explicit ContentFiles(ContentLayout layout);

    struct Found {
        std::vector<unsigned char> bytes;
        std::string container; // the archive, or the content folder for a loose file
        std::string entry;     // the content path, or the path inside the archive
        bool inArchive = false;
        std::string description; // as the problems name it (describeEntry)
    };

    // The file at a content path. A missing file is a problem that names
    // `namedBy`, the file that named it (describeEntry).
    std::variant<Found, ContentProblem> read(const std::string& path, const std::string& namedBy);

    // The content paths of the index files (*.rmp) directly in a content
    // folder ("" for the root), in byte order of their names.
    std::vector<std::string> indexFiles(const std::string& folder);

    const ContentLayout& layout() const { return m_layout; }
    std::size_t archivesOpened() const { return m_opened; }
    // The archives that could not be opened, each said once.
    const std::vector<ContentProblem>& archiveProblems() const { return m_archiveProblems; }

private:
    struct Slot {
        std::optional<ZipArchive> archive;
        bool tried = false;
    };
    ZipArchive* archive(std::size_t index);

    ContentLayout m_layout;
    std::vector<Slot> m_slots;
    std::size_t m_opened = 0;
    std::vector<ContentProblem> m_archiveProblems;
};

} // namespace velkoran
