/*
 * Builds one layered view of a content folder, in which a loose file hides the same path in an
 * archive and an archive earlier in the layout's list hides those after it. scanContent lists the
 * folders and settles the archive order, the high-resolution addon, the edition and the stamp.
 * ContentFiles takes that layout and answers read and indexFiles from it. Both reach the archives
 * through archive(), which remembers a failed opening as well as a good one. Failures come back as
 * ContentProblem values, except that an archive that cannot be opened is noted and passed over.
 */
#include "gamecontent/contentfiles.h"

#include "catalogue/fileread.h"
#include "common/programfolder.h"
#include "common/utf8path.h"
#include "gamecontent/contentpath.h"
#include "gamecontent/filestamp.h"

#include <algorithm>
#include <filesystem>

namespace velkoran {

namespace fs = std::filesystem;

namespace {

// Folds only ASCII letters, so the result does not depend on the locale and the bytes of a UTF-8
// name pass through unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithNoCase(std::string_view name, std::string_view suffix) {
    // Without this test the start position counted back from the end of a short name would lie
    // before its beginning.
    if (name.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return lower(a) == lower(b); });
}

bool isPackageName(std::string_view name) {
    return endsWithNoCase(name, ".uqm") || endsWithNoCase(name, ".zip");
}

bool isIndexName(std::string_view name) {
    return endsWithNoCase(name, ".rmp");
}

// Bare names, not paths: callers join them to the folder they listed. A link counts as what it
// points to, and an entry that is neither a file nor a folder is in neither list.
struct Listing {
    std::vector<std::string> files;   // regular files, byte order
    std::vector<std::string> folders; // byte order
};

std::variant<Listing, ContentProblem> listFolder(const std::string& folder) {
    Listing listing;
    std::error_code failed;
    fs::directory_iterator entries(utf8Path(folder), failed);
    // An error ends this loop just as the last entry does, so `failed` must be looked at
    // afterwards, or a listing cut short would pass for a whole one.
    for (; !failed && entries != fs::directory_iterator(); entries.increment(failed)) {
        const std::string name = utf8String(entries->path().filename());
        // The type tests have an error code of their own: an entry whose type cannot be read is
        // left out, and the listing goes on.
        std::error_code ignored;
        if (entries->is_regular_file(ignored))
            listing.files.push_back(name);
        else if (entries->is_directory(ignored))
            listing.folders.push_back(name);
    }
    if (failed)
        return ContentProblem{ContentProblemKind::FolderUnreadable, {folder, failed.message()}};
    // The system gives the entries in no fixed order. Sorting makes the mount order, and with it
    // the stamp, the same on each scan.
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

// The packages of one folder in the order the game mounts them.
void addPackages(std::vector<ContentArchive>& mounted, const std::string& folder, const Listing& listing,
                 const std::string& mountPoint) {
    for (const std::string& name : listing.files) {
        if (isPackageName(name))
            mounted.push_back({joinPath(folder, name), mountPoint});
    }
}

} // namespace

// A missing "packages" or "addons" folder is normal and adds nothing, but one that is there and
// cannot be listed fails the whole scan.
std::variant<ContentLayout, ContentProblem> scanContent(const std::string& folder) {
    ContentLayout layout;
    layout.folder = folder;
    auto root = listFolder(folder);
    if (auto* problem = std::get_if<ContentProblem>(&root))
        return *problem;
    const Listing& top = std::get<Listing>(root);

    // Mounted one after another, each below the loose files and above the
    // ones before it: the later a package, the higher it stands.
    std::vector<ContentArchive> mounted;
    // Compares byte for byte, so a folder named "Packages" is not taken for "packages", even
    // though the file suffixes ignore case.
    const auto has = [](const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (has(top.folders, "packages")) {
        const std::string packages = joinPath(folder, "packages");
        auto listed = listFolder(packages);
        if (auto* problem = std::get_if<ContentProblem>(&listed))
            return *problem;
        addPackages(mounted, packages, std::get<Listing>(listed), "");
        for (const std::string& name : std::get<Listing>(listed).files) {
            // The edition is told from the start of a package's file name alone: "P6014-a.uqm"
            // matches, "my-p6014.uqm" does not.
            if (isPackageName(name) && name.size() >= 5 && lower(name[0]) == 'p' && name.substr(1, 4) == "6014")
                layout.edition = ContentEdition::Project6014;
        }
    }
    if (has(top.folders, "addons")) {
        const std::string addons = joinPath(folder, "addons");
        auto listed = listFolder(addons);
        if (auto* problem = std::get_if<ContentProblem>(&listed))
            return *problem;
        const Listing& addonList = std::get<Listing>(listed);
        addPackages(mounted, addons, addonList, "addons/");
        for (const std::string& addon : addonList.folders) {
            if (addon.empty() || addon.front() == '.')
                continue;
            const std::string addonFolder = joinPath(addons, addon);
            auto inside = listFolder(addonFolder);
            if (auto* problem = std::get_if<ContentProblem>(&inside))
                return *problem;
            // The mount point ends in "/" so that it can be put straight before an entry's name:
            // "x.rmp" in a package of the addon "foo" appears as "addons/foo/x.rmp".
            addPackages(mounted, addonFolder, std::get<Listing>(inside), "addons/" + addon + "/");
        }
        // The order is the preference: with both folders present the break below keeps hires4x and
        // scale 4, and hires2x is not looked at.
        for (const auto& [name, scale] : {std::pair<const char*, int>{"hires4x", 4}, {"hires2x", 2}}) {
            if (has(addonList.folders, name)) {
                layout.hiresAddon = name;
                layout.hiresScale = scale;
                // The loop above has already listed this folder and returned any problem, so a
                // failure here only leaves its index files out.
                auto inside = listFolder(joinPath(addons, name));
                if (const auto* listing = std::get_if<Listing>(&inside)) {
                    for (const std::string& file : listing->files) {
                        if (isIndexName(file))
                            layout.looseIndexFiles.push_back("addons/" + std::string(name) + "/" + file);
                    }
                }
                break;
            }
        }
    }
    // Turns mount order into search order. With packages a.uqm and b.uqm, addons/c.uqm and
    // addons/foo/d.uqm, `mounted` is a, b, c, d and the layout's list is d, c, b, a.
    layout.archives.assign(mounted.rbegin(), mounted.rend());
    for (const std::string& file : top.files) {
        if (isIndexName(file))
            layout.looseIndexFiles.push_back(file);
    }

    // The lines follow search order, so a change of precedence alters the stamp too. The addon has
    // its own line because a hires folder without packages or index files would otherwise leave no
    // trace in it.
    std::string& stamp = layout.stamp;
    stamp = "folder " + folder + "\n";
    for (const ContentArchive& archive : layout.archives)
        stamp += "archive " + archive.mountPoint + " " + archive.path + " " + fileStamp(archive.path) + "\n";
    for (const std::string& index : layout.looseIndexFiles)
        stamp += "index " + index + " " + fileStamp(joinPath(folder, index)) + "\n";
    stamp += "hires " + layout.hiresAddon + "\n";
    stamp += layout.edition == ContentEdition::Project6014 ? "edition p6014\n" : "edition uqm\n";
    return layout;
}

// The slots are counted from m_layout, as the parameter has been moved from by then. This relies
// on m_layout being declared before m_slots.
ContentFiles::ContentFiles(ContentLayout layout) : m_layout(std::move(layout)), m_slots(m_layout.archives.size()) {}

// The archive of slot `index`, which belongs to the layout's archive of the same index, or null
// when it cannot be opened. The slots are not resized after construction, so the pointer stays
// good for later calls.
ZipArchive* ContentFiles::archive(std::size_t index) {
    Slot& slot = m_slots[index];
    if (!slot.tried) {
        // Set before the opening is tried, so that a broken archive is not opened again and its
        // problem is recorded once.
        slot.tried = true;
        auto opened = ZipArchive::open(m_layout.archives[index].path);
        if (auto* reason = std::get_if<std::string>(&opened)) {
            m_archiveProblems.push_back(
                {ContentProblemKind::ArchiveUnreadable, {m_layout.archives[index].path, *reason}});
        } else {
            slot.archive.emplace(std::move(std::get<ZipArchive>(opened)));
            ++m_opened;
        }
    }
    return slot.archive ? &*slot.archive : nullptr;
}

// The first place that holds the path decides. If that copy is too large or unreadable, its
// problem is returned and no lower copy is tried in its stead.
std::variant<ContentFiles::Found, ContentProblem> ContentFiles::read(const std::string& path,
                                                                     const std::string& namedBy) {
    const std::optional<std::string> checked = contentPath(path);
    // The path must already be in the form contentPath gives: "a//b" is refused here, although
    // contentPath would turn it into "a/b".
    if (!checked || *checked != path)
        return ContentProblem{ContentProblemKind::PathOutside, {namedBy, path}};
    const std::string loose = joinPath(m_layout.folder, path);
    std::error_code failed;
    const fs::path looseFile = utf8Path(loose);
    if (fs::is_regular_file(looseFile, failed)) {
        const std::string description = describeEntry(path, m_layout.folder, false);
        const auto size = fs::file_size(looseFile, failed);
        // Asking the size first gives an oversized file its own kind of problem. If the size
        // cannot be had, the read below decides, under the same limit.
        if (!failed && size > MaxContentFileBytes)
            return ContentProblem{ContentProblemKind::EntryTooLarge,
                                  {description, std::to_string(MaxContentFileBytes)}};
        auto bytes = readInputFile(loose, MaxContentFileBytes);
        if (!bytes)
            return ContentProblem{ContentProblemKind::FileUnreadable, {bytes.error().message}};
        return Found{std::move(bytes).value(), m_layout.folder, path, false, description};
    }
    for (std::size_t i = 0; i < m_layout.archives.size(); ++i) {
        const ContentArchive& mount = m_layout.archives[i];
        if (!path.starts_with(mount.mountPoint))
            continue;
        ZipArchive* zip = archive(i);
        // For "addons/foo/x.rmp" the entry is "x.rmp" under the mount point "addons/foo/",
        // "foo/x.rmp" under "addons/" and the whole path under "".
        const std::string entry = path.substr(mount.mountPoint.size());
        if (zip == nullptr || !zip->contains(entry))
            continue;
        const std::string description = describeEntry(entry, mount.path, true);
        auto read = zip->read(entry, MaxContentFileBytes);
        if (std::holds_alternative<ZipArchive::TooLarge>(read))
            return ContentProblem{ContentProblemKind::EntryTooLarge,
                                  {description, std::to_string(MaxContentFileBytes)}};
        if (auto* failure = std::get_if<ZipArchive::Failed>(&read))
            return ContentProblem{ContentProblemKind::EntryUnreadable, {description, failure->reason}};
        return Found{std::move(std::get<std::vector<unsigned char>>(read)), mount.path, entry, true, description};
    }
    // Also the answer when the only archive holding the file could not be opened;
    // archiveProblems() then has the reason.
    return ContentProblem{ContentProblemKind::NotInContent, {namedBy, path}};
}

// `folder` has no "/" at its end. The result holds paths only, and read() settles which copy of
// each is used. Loose files come from the layout, so only those in the root and in the chosen
// hires addon can appear.
std::vector<std::string> ContentFiles::indexFiles(const std::string& folder) {
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    std::vector<std::string> found;
    for (const std::string& loose : m_layout.looseIndexFiles) {
        // A further "/" after the prefix means a deeper folder: for the root,
        // "addons/hires4x/x.rmp" is passed over.
        if (loose.starts_with(prefix) && loose.find('/', prefix.size()) == std::string::npos)
            found.push_back(loose);
    }
    for (std::size_t i = 0; i < m_layout.archives.size(); ++i) {
        const ContentArchive& mount = m_layout.archives[i];
        // An archive mounted inside the folder cannot hold the folder's own
        // files, nor one mounted beside it.
        if (!prefix.starts_with(mount.mountPoint))
            continue;
        ZipArchive* zip = archive(i);
        if (zip == nullptr)
            continue;
        // What is left of the folder inside this archive: for "addons/foo" it is "foo/" under the
        // mount point "addons/" and empty under "addons/foo/".
        const std::string inside = prefix.substr(mount.mountPoint.size());
        const std::vector<std::string> names = zip->names([&inside](std::string_view name) {
            return name.starts_with(inside) && name.find('/', inside.size()) == std::string_view::npos &&
                   isIndexName(name);
        });
        for (const std::string& name : names) {
            const std::string path = mount.mountPoint + name;
            // An entry whose path is not in contentPath's form is left out, since read() would
            // refuse it.
            if (contentPath(path) == path)
                found.push_back(path);
        }
    }
    // unique drops only neighbours that are equal, so the sort has to come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace velkoran
