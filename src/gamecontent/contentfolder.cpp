/*
 * Turns a ContentSearch into an ordered list of folders and picks the first that holds a "version"
 * file. The places that follow from the player's choice stand ahead of the platform's own, so a
 * good choice wins. A choice that fails does not end the search: another folder may still be
 * found, and the failed choice is reported beside it. The system is asked only through the
 * functions in the search.
 */
#include "gamecontent/contentfolder.h"

#include "common/programfolder.h"

#include <algorithm>

namespace velkoran {

namespace {

// The Linux folders where the game's packages put its content: Debian's,
// Arch's, those of a build installed under /usr/local, and the HD edition's.
constexpr const char* LinuxContentFolders[] = {
    "/usr/share/games/uqm/content",       "/usr/share/uqm/content",
    "/usr/local/share/games/uqm/content", "/usr/local/share/uqm/content",
    "/usr/share/games/uqm-hd/content",
};

// The folder part of a path, without its last separator; empty when the
// path has no folder part.
std::string folderOf(const std::string& path, Platform platform) {
    // "/usr/bin/uqm" gives "/usr/bin", and a bare "uqm" gives an empty string.
    std::size_t at = path.size();
    while (at > 0 && !isPathSeparator(path[at - 1], platform))
        --at;
    if (at == 0)
        return {};
    // Steps back over a run of separators, so "a//b" gives "a". If nothing is left the file lies
    // in the root, and "/uqm" gives "/".
    std::size_t end = at - 1;
    while (end > 0 && isPathSeparator(path[end - 1], platform))
        --end;
    return end == 0 ? path.substr(0, 1) : path.substr(0, end);
}

// Expands "~" alone or before a separator. "~name/x" stays as it is, and so does each path when no
// home folder is known.
std::string expandedHome(const std::string& path, const ContentSearch& search) {
    if (search.home.empty() || path.empty() || path.front() != '~')
        return path;
    if (path.size() == 1)
        return search.home;
    if (!isPathSeparator(path[1], search.platform))
        return path;
    return joinPath(search.home, path.substr(2), search.platform);
}

// The content folders an executable may have: "content" beside it, and,
// as the Windows installer lays the game out with the executable in
// "bin", "content" beside that folder.
void addBesideExecutable(std::vector<std::string>& out, const std::string& executable, Platform platform) {
    const std::string folder = folderOf(executable, platform);
    if (folder.empty())
        return;
    out.push_back(joinPath(folder, "content", platform));
    const std::string parent = folderOf(folder, platform);
    if (!parent.empty())
        out.push_back(joinPath(parent, "content", platform));
}

std::vector<std::string> chosenCandidates(const ContentSearch& search) {
    std::vector<std::string> out;
    if (search.chosen.empty())
        return out;
    const std::string chosen = expandedHome(search.chosen, search);
    // Without an isFile function the choice is taken for a folder.
    if (search.isFile && search.isFile(chosen)) {
        addBesideExecutable(out, chosen, search.platform);
    } else {
        out.push_back(chosen);
        out.push_back(joinPath(chosen, "content", search.platform));
    }
    return out;
}

// Keeps the first place of each folder, so the order of calls is the order of preference. Paths
// are compared as text: two spellings of one folder both stay.
void addUnique(std::vector<std::string>& list, const std::vector<std::string>& more) {
    for (const std::string& item : more) {
        if (std::find(list.begin(), list.end(), item) == list.end())
            list.push_back(item);
    }
}

// Without an exists function no folder passes, and the search ends with nothing found.
bool holdsVersion(const ContentSearch& search, const std::string& folder) {
    return search.exists && search.exists(joinPath(folder, "version", search.platform));
}

} // namespace

std::vector<std::string> contentCandidates(const ContentSearch& search) {
    std::vector<std::string> out;
    addUnique(out, chosenCandidates(search));
    std::vector<std::string> system;
    if (search.platform == Platform::Posix) {
        system.assign(std::begin(LinuxContentFolders), std::end(LinuxContentFolders));
    } else {
        if (!search.registryExecutable.empty())
            addBesideExecutable(system, search.registryExecutable, search.platform);
        // An unset variable adds no candidate.
        for (const std::string* base : {&search.programFiles, &search.programFilesX86}) {
            if (!base->empty())
                system.push_back(joinPath(*base, "The Ur-Quan Masters\\content", search.platform));
        }
    }
    addUnique(out, system);
    return out;
}

ContentFolderFound findContentFolder(const ContentSearch& search) {
    ContentFolderFound found;
    const std::vector<std::string> chosen = chosenCandidates(search);
    const std::vector<std::string> candidates = contentCandidates(search);
    for (const std::string& folder : candidates) {
        if (holdsVersion(search, folder)) {
            found.folder = folder;
            break;
        }
    }
    // Tells whether the folder found came from the player's choice. When none was found the empty
    // optional equals no path, so this is false.
    const bool choiceHolds = std::any_of(chosen.begin(), chosen.end(),
                                         [&](const std::string& folder) { return found.folder == folder; });
    if (!search.chosen.empty() && !choiceHolds)
        found.problems.push_back({ContentProblemKind::ChosenNotContent, {search.chosen}});
    if (!found.folder) {
        std::string places;
        // Two candidates a and b become "a", "b", each in quotes, ready for the message's %1.
        for (const std::string& folder : candidates)
            places += (places.empty() ? "\"" : ", \"") + folder + "\"";
        found.problems.push_back({ContentProblemKind::NotFound, {places}});
    }
    return found;
}

} // namespace velkoran
