#pragma once

// The cache of the game's pictures: once read from the content, the grid's
// pictures are kept in one file of the program's cache folder, so that a
// later start reads them without opening any archive. The file holds what
// the content looked like when it was written (the layout's stamp, and the
// loose files that stood, or did not, at each path that was read); while
// all of it holds, the cached pictures are the content's.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velkoran {

struct CachedPicture {
    std::string raceKey;
    std::string container;
    std::string entry;
    bool inArchive = false;
    std::int32_t hotspotX = 0;
    std::int32_t hotspotY = 0;
    std::int32_t scale = 1;
    std::int32_t transparentIndex = -1;
    std::vector<unsigned char> png; // the picture's file, as read

    bool operator==(const CachedPicture&) const = default;
};

struct PictureCacheFile {
    std::string stamp;
    // Each content path that was read, and fileStamp of the loose file there.
    std::vector<std::pair<std::string, std::string>> looseStamps;
    std::vector<CachedPicture> pictures;

    bool operator==(const PictureCacheFile&) const = default;
};

std::vector<unsigned char> encodePictureCache(const PictureCacheFile& cache);

// Nothing when the bytes are not a whole cache file of this version.
std::optional<PictureCacheFile> decodePictureCache(std::span<const unsigned char> bytes);

// The cache file for a content folder, in `cacheFolder`.
std::string pictureCachePath(const std::string& cacheFolder, const std::string& contentFolder);

// The program's own cache folder for the pictures (the system's cache
// location for the program, "game-pictures" in it).
std::string defaultPictureCacheFolder();

// Writes the cache file whole or not at all (a temporary file renamed into
// place), making its folder. False when it could not be written.
bool writePictureCache(const std::string& path, const PictureCacheFile& cache);

} // namespace velkoran
