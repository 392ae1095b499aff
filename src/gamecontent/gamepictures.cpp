/*
 * Turns a list of ships into pictures, either recalled whole from the cache file or read anew from
 * the content. readGamePictures finds and scans the content folder, derives the race keys from its
 * edition and tries recall(). If that yields nothing, a FreshRead fills its resource index and
 * then goes from key to animation file, first frame and PNG for each race. Both ways end in
 * show(), which fills in the ship. Problems gather in the one result that FreshRead holds by
 * reference, and they decide at the end whether the cache may be written.
 */
#include "gamecontent/gamepictures.h"

#include "catalogue/fileread.h"
#include "common/programfolder.h"
#include "gamecontent/animation.h"
#include "gamecontent/contentfiles.h"
#include "gamecontent/contentpath.h"
#include "gamecontent/filestamp.h"
#include "gamecontent/meleeicon.h"
#include "gamecontent/picturecache.h"
#include "gamecontent/resourceindex.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace velkoran {

namespace {

// No cache file of the program comes near this: 25 pictures of a few
// kilobytes, or of at most a few hundred for the HD edition.
constexpr std::size_t MaxCacheFileBytes = std::size_t{64} * 1024 * 1024;

// Two problems count as the same when their kind and all their arguments match, so one broken
// archive met again for several races is kept once.
void say(GamePicturesRead& read, const ContentProblem& problem) {
    if (std::find(read.problems.begin(), read.problems.end(), problem) == read.problems.end())
        read.problems.push_back(problem);
}

// A view, not a copy: the bytes must outlive whatever is parsed from it.
std::string_view text(const std::vector<unsigned char>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Every ship without a picture, for the one reason that stops the whole
// read.
void nothingFor(GamePicturesRead& read, const std::optional<ContentProblem>& why,
                const std::function<void(const ShipPicture&)>& onShip) {
    // Ships without a race key get no reason, since nothing was expected for them, but they are
    // still reported to the caller.
    for (ShipPicture& ship : read.ships) {
        if (!ship.raceKey.empty())
            ship.missing = why;
        if (onShip)
            onShip(ship);
    }
}

// One picture as it was read, ready for the cache and for the ships that
// show it.
struct PictureRead {
    CachedPicture cached;
    QImage image;
};

// One read of the content without the cache. readIndexFiles() must run before picture(), which
// looks its keys up in the index filled there. The result passed in is kept by reference and must
// outlive this object.
class FreshRead {
public:
    FreshRead(ContentLayout layout, GamePicturesRead& read) : m_files(std::move(layout)), m_read(read) {}

    // Collects the keys of the ships' races first, because the index is handed to the parser
    // together with them. The content's own index files are then read at scale 1, and those of a
    // high-resolution addon, if there is one, go into the same index at the addon's scale.
    void readIndexFiles(const std::vector<ShipPicture>& ships) {
        for (const ShipPicture& ship : ships) {
            if (!ship.raceKey.empty())
                m_index.wanted.insert(meleeIconsKey(ship.raceKey));
        }
        readIndexFilesIn("", 1);
        const ContentLayout& layout = m_files.layout();
        if (!layout.hiresAddon.empty())
            readIndexFilesIn("addons/" + layout.hiresAddon, layout.hiresScale);
        sayArchiveProblems();
    }

    // Follows one race from its key to its decoded picture and returns the first problem met on
    // the way. Each file is read with a description of the file that named it, so that a problem
    // can tell where a wrong path was written.
    std::variant<PictureRead, ContentProblem> picture(const std::string& race) {
        const std::string key = meleeIconsKey(race);
        const auto entry = m_index.entries.find(key);
        if (entry == m_index.entries.end()) {
            // A package that cannot be opened is the likely cause.
            if (!m_files.archiveProblems().empty())
                return m_files.archiveProblems().front();
            return ContentProblem{ContentProblemKind::NoPictureKey, {key}};
        }
        const ResourceEntry& resource = entry->second;
        // The path comes from the content's own text, so it has to pass contentPath before it is
        // read; a refused one is reported as it was written.
        const std::optional<std::string> aniPath = contentPath(resource.path);
        if (!aniPath)
            return ContentProblem{ContentProblemKind::PathOutside, {resource.indexFile, resource.path}};
        auto ani = readFile(*aniPath, resource.indexFile);
        if (auto* problem = std::get_if<ContentProblem>(&ani))
            return *problem;
        const ContentFiles::Found& aniFile = std::get<ContentFiles::Found>(ani);
        auto frame = readFirstFrame(text(aniFile.bytes), *aniPath, aniFile.description);
        if (auto* problem = std::get_if<ContentProblem>(&frame))
            return *problem;
        const AnimationFrame& first = std::get<AnimationFrame>(frame);
        auto png = readFile(first.picture, aniFile.description);
        if (auto* problem = std::get_if<ContentProblem>(&png))
            return *problem;
        ContentFiles::Found& pngFile = std::get<ContentFiles::Found>(png);
        auto image = decodeGamePicture(pngFile.bytes, pngFile.description, first.transparentIndex);
        if (auto* problem = std::get_if<ContentProblem>(&image))
            return *problem;
        PictureRead out;
        out.image = std::move(std::get<QImage>(image));
        // The two zeros and the empty list stand for width, height and pixels, which keepPixels
        // fills from the image; the image must therefore be in place before that call.
        out.cached = CachedPicture{race, pngFile.container, pngFile.entry, pngFile.inArchive, first.hotspotX,
                                   first.hotspotY, resource.scale, 0, 0, {}};
        keepPixels(out.cached, out.image);
        return out;
    }

    // The counter remembers how many of the archive problems were passed on, so each call adds
    // just the new ones: with 3 known and 2 said, only the third is looked at.
    void sayArchiveProblems() {
        const auto& problems = m_files.archiveProblems();
        for (; m_archiveProblemsSaid < problems.size(); ++m_archiveProblemsSaid)
            say(m_read, problems[m_archiveProblemsSaid]);
    }

    std::size_t archivesOpened() const { return m_files.archivesOpened(); }
    const std::vector<std::pair<std::string, std::string>>& looseStamps() const { return m_looseStamps; }

private:
    void readIndexFilesIn(const std::string& folder, int scale) {
        // An index file that cannot be read is reported and skipped; the remaining ones still fill
        // the index.
        for (const std::string& path : m_files.indexFiles(folder)) {
            auto file = readFile(path, describeEntry(folder, m_files.layout().folder, false));
            if (auto* problem = std::get_if<ContentProblem>(&file)) {
                say(m_read, *problem);
                continue;
            }
            const ContentFiles::Found& found = std::get<ContentFiles::Found>(file);
            std::vector<ContentProblem> problems;
            readResourceIndex(text(found.bytes), found.description, scale, m_index, problems);
            for (const ContentProblem& problem : problems)
                say(m_read, problem);
        }
    }

    // Reads a file of the content and notes whether a loose file stood at
    // its path, for the cache.
    std::variant<ContentFiles::Found, ContentProblem> readFile(const std::string& path, const std::string& namedBy) {
        // The stamp is taken before the read. If the file changes in between, the cache keeps the
        // older stamp and recall() refuses it later; taken afterwards, the new stamp would vouch
        // for old pixels. A path with no loose file is noted as "-", so a file that appears there
        // later also makes the cache stale.
        m_looseStamps.emplace_back(path, fileStamp(joinPath(m_files.layout().folder, path)));
        auto found = m_files.read(path, namedBy);
        sayArchiveProblems();
        return found;
    }

    ContentFiles m_files;
    GamePicturesRead& m_read;
    ResourceIndex m_index;
    std::size_t m_archiveProblemsSaid = 0;
    std::vector<std::pair<std::string, std::string>> m_looseStamps;
};

// The pictures of the cache file, when it was written for this content as
// it stands now and holds every race asked for; nothing otherwise.
std::optional<std::map<std::string, PictureRead>> recall(const std::string& cacheFile, const ContentLayout& layout,
                                                        const std::vector<ShipPicture>& ships) {
    // A cache that is absent, unreadable or over the limit is no problem to report; it just leads
    // to a fresh read.
    auto bytes = readInputFile(cacheFile, MaxCacheFileBytes);
    if (!bytes)
        return std::nullopt;
    std::optional<PictureCacheFile> cache = decodePictureCache(bytes.value());
    if (!cache || cache->stamp != layout.stamp)
        return std::nullopt;
    // The layout's stamp is compared first, and only then is the system asked about each noted
    // path. One difference discards the whole cache, not just the picture concerned.
    for (const auto& [path, stamp] : cache->looseStamps) {
        if (fileStamp(joinPath(layout.folder, path)) != stamp)
            return std::nullopt;
    }
    std::map<std::string, PictureRead> pictures;
    for (CachedPicture& picture : cache->pictures) {
        QImage image = imageOf(picture);
        if (image.isNull())
            return std::nullopt;
        // The key is copied because moving the picture into the map's value takes its strings
        // along.
        std::string race = picture.raceKey;
        pictures[race] = PictureRead{std::move(picture), std::move(image)};
    }
    // The cache may have been written for another list of ships. A single race it lacks sends all
    // of them to a fresh read, so a result never mixes the two sources.
    for (const ShipPicture& ship : ships) {
        if (!ship.raceKey.empty() && !pictures.contains(ship.raceKey))
            return std::nullopt;
    }
    return pictures;
}

// A scale below 1 is raised to 1, since the picture's size is later divided by it.
void show(ShipPicture& ship, const PictureRead& picture) {
    ship.image = picture.image;
    ship.hotspot = QPoint(picture.cached.hotspotX, picture.cached.hotspotY);
    ship.scale = std::max(1, picture.cached.scale);
    ship.origin = PictureOrigin{picture.cached.container, picture.cached.entry, picture.cached.inArchive};
}

} // namespace

GamePicturesRead readGamePictures(const GamePictureRequest& request,
                                  const std::function<void(const ShipPicture&)>& onShip) {
    GamePicturesRead read;
    for (std::size_t i = 0; i < request.ships.size(); ++i) {
        ShipPicture ship;
        ship.ship = i;
        read.ships.push_back(std::move(ship));
    }
    // The race key depends on the edition, so this runs again on every way out: with the default
    // edition when no content could be scanned, otherwise after the scanned edition is set.
    const auto setRaces = [&read, &request] {
        for (ShipPicture& ship : read.ships)
            ship.raceKey = raceKeyFor(request.ships[ship.ship], read.edition).value_or(std::string());
    };

    ContentFolderFound found = findContentFolder(request.search);
    for (const ContentProblem& problem : found.problems)
        say(read, problem);
    if (!found.folder) {
        setRaces();
        // Taking the last problem requires that a search without a folder has reported at least
        // one.
        nothingFor(read, read.problems.back(), onShip);
        return read;
    }
    read.contentFolder = found.folder;
    auto scanned = scanContent(*found.folder);
    if (auto* problem = std::get_if<ContentProblem>(&scanned)) {
        say(read, *problem);
        setRaces();
        nothingFor(read, *problem, onShip);
        return read;
    }
    ContentLayout& layout = std::get<ContentLayout>(scanned);
    read.edition = layout.edition;
    setRaces();

    const std::string cacheFile =
        request.cacheFolder.empty() ? std::string() : pictureCachePath(request.cacheFolder, layout.folder);
    // An empty name means no cache folder was given; the cache is then neither read here nor
    // written at the end.
    if (!cacheFile.empty()) {
        if (auto pictures = recall(cacheFile, layout, read.ships)) {
            read.fromCache = true;
            for (ShipPicture& ship : read.ships) {
                // recall() has checked that every race key asked for is in the map, so at() finds
                // it.
                if (!ship.raceKey.empty())
                    show(ship, pictures->at(ship.raceKey));
                if (onShip)
                    onShip(ship);
            }
            return read;
        }
    }

    // The layout is copied, not moved, because its stamp is still needed for the cache below.
    FreshRead fresh(layout, read);
    fresh.readIndexFiles(read.ships);
    // Holds the outcome per race, failures included, so ships that share a race cost one read and
    // show the same picture or the same reason.
    std::map<std::string, std::variant<PictureRead, ContentProblem>> byRace;
    for (ShipPicture& ship : read.ships) {
        // Ships after a stop keep neither picture nor reason and are not reported to the caller.
        if (request.stop.stop_requested())
            break;
        if (!ship.raceKey.empty()) {
            auto known = byRace.find(ship.raceKey);
            if (known == byRace.end())
                known = byRace.emplace(ship.raceKey, fresh.picture(ship.raceKey)).first;
            if (const auto* picture = std::get_if<PictureRead>(&known->second)) {
                show(ship, *picture);
            } else {
                ship.missing = std::get<ContentProblem>(known->second);
                say(read, *ship.missing);
            }
        }
        if (onShip)
            onShip(ship);
    }
    read.archivesOpened = fresh.archivesOpened();

    // Any problem or a stop rules out writing, because an incomplete set would be recalled as if
    // it were the content's. It also ensures that each entry of the map below holds a picture, as
    // every failed race has added its problem to the list.
    if (cacheFile.empty() || !read.problems.empty() || request.stop.stop_requested())
        return read;
    PictureCacheFile cache;
    cache.stamp = layout.stamp;
    cache.looseStamps = fresh.looseStamps();
    for (auto& [race, picture] : byRace)
        cache.pictures.push_back(std::get<PictureRead>(picture).cached);
    read.cacheWritten = writePictureCache(cacheFile, cache);
    return read;
}

GamePicturesRead readGamePicturesOf(const std::vector<Ship>& ships, const std::string& chosenFolder,
                                    const std::function<void(const ShipPicture&)>& onShip, std::stop_token stop) {
    GamePictureRequest request;
    request.search = systemContentSearch(chosenFolder);
    request.ships = shipIdentities(ships);
    request.cacheFolder = defaultPictureCacheFolder();
    request.stop = std::move(stop);
    return readGamePictures(request, onShip);
}

// The division is done in floating point, so odd sizes keep their fractions. A 64 x 64 picture at
// scale 4 with its hotspot at (32, 32) becomes 16 x 16 with the hotspot at (8, 8); in a 40 x 40
// cell at the origin its top left corner lands at 20 - 8 = 12 both ways.
QRectF pictureRectInCell(const ShipPicture& picture, const QRectF& cell) {
    const double scale = std::max(1, picture.scale);
    const QSizeF size(picture.image.width() / scale, picture.image.height() / scale);
    const QPointF hotspot(picture.hotspot.x() / scale, picture.hotspot.y() / scale);
    return QRectF(cell.center() - hotspot, size);
}

} // namespace velkoran
