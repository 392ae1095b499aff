#pragma once

// The cache of the game's pictures: once read from the content, the grid's
// pictures are kept in one file of the program's cache folder, so that a
// later start reads them without opening any archive. The file holds what
// the content looked like when it was written (the layout's stamp, and the
// loose files that stood, or did not, at each path that was read); while
// all of it holds, the cached pictures are the content's.

#include <QImage>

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
    // The decoded picture: Format_ARGB32 pixels, row after row, 4 bytes
    // each. A picture is kept decoded so that a later start spends nothing
    // on decoding.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<unsigned char> pixels;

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

// Nothing when the bytes are not a whole cache file of this version, or a
// picture's size is not 1 to 4096 pixels each way with its pixels.
std::optional<PictureCacheFile> decodePictureCache(std::span<const unsigned char> bytes);

// A picture as the cache keeps it, and back: the image in Format_ARGB32.
void keepPixels(CachedPicture& picture, const QImage& image);
QImage imageOf(const CachedPicture& picture);

// The cache file for a content folder, in `cacheFolder`.
std::string pictureCachePath(const std::string& cacheFolder, const std::string& contentFolder);

// The program's own cache folder for the pictures (the system's cache
// location for the program, "game-pictures" in it).
std::string defaultPictureCacheFolder();

// Writes the cache file whole or not at all (a file of its own renamed into
// place), making its folder. False when it could not be written.
bool writePictureCache(const std::string& path, const PictureCacheFile& cache);

} // namespace velkoran
