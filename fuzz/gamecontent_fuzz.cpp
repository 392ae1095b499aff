// Fuzzes every reader of the game's content. The first byte picks one, the
// rest is its input:
//   0  a resource index file (*.rmp)
//   1  an animation file (*.ani)
//   2  a cache file of the game's pictures
//   3  a whole package: the bytes become packages/a.uqm of a content folder
//      of this process's own, whose pictures are read for all 25 ships,
//      twice, the second time from the cache when the first wrote one
//   4  a ship picture (PNG)
// Each reader's promises are checked: a problem always has its sentence,
// pictures stay within 4096 x 4096, a read with a problem writes no cache,
// and a cache file reads back as it was written.

#include "fuzzsupport.h"
#include "picturefuzz.h"
#include "scratchfiles.h"

#include "gamecontent/animation.h"
#include "gamecontent/contentpath.h"
#include "gamecontent/gamepictures.h"
#include "gamecontent/meleeicon.h"
#include "gamecontent/picturecache.h"
#include "gamecontent/resourceindex.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace velkoran;
using fuzzing::overwrite;
using fuzzing::require;
using fuzzing::scratchRoot;

namespace {

std::filesystem::path scratch;

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

// A PNG header whose size is legal but slow to decode under the sanitizers
// (see picturefuzz.h).
bool pngClaimsSlowSize(std::span<const unsigned char> bytes) {
    if (bytes.size() < 24)
        return false;
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint64_t{bytes[at]} << 24) | (std::uint64_t{bytes[at + 1]} << 16) |
               (std::uint64_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    return fuzzing::slowPixelCount(bigEndian(16), bigEndian(20));
}

void checkProblem(const ContentProblem& problem) {
    require(!contentProblemText(problem).empty(), "a problem has its sentence");
}

void checkPicture(const QImage& image) {
    require(!image.isNull(), "a picture has pixels");
    require(image.width() <= MaxGamePictureSide && image.height() <= MaxGamePictureSide,
            "a picture stays within 4096 x 4096");
}

void checkRead(const GamePicturesRead& read) {
    require(read.ships.size() == static_cast<std::size_t>(GameShipCount), "one result per ship");
    for (const ContentProblem& problem : read.problems)
        checkProblem(problem);
    for (const ShipPicture& ship : read.ships) {
        if (!ship.image.isNull()) {
            checkPicture(ship.image);
            require(!ship.missing.has_value(), "a ship with a picture misses nothing");
        } else if (ship.missing) {
            checkProblem(*ship.missing);
        }
    }
    require(!(read.cacheWritten && !read.problems.empty()), "a read with a problem writes no cache");
}

void wholePackage(std::string_view bytes) {
    const std::filesystem::path content = scratch / "content";
    const std::filesystem::path cache = scratch / "cache";
    std::error_code ignored;
    std::filesystem::remove_all(cache, ignored);
    overwrite(content / "packages" / "a.uqm", bytes);

    GamePictureRequest request;
    request.search.chosen = content.string();
    request.search.exists = [](const std::string& path) { return std::filesystem::exists(path); };
    request.search.isFile = [](const std::string& path) { return std::filesystem::is_regular_file(path); };
    for (int number = 0; number < GameShipCount; ++number)
        request.ships.push_back({number, "sc2", "ship"});
    request.cacheFolder = cache.string();

    const GamePicturesRead first = readGamePictures(request);
    checkRead(first);
    if (!first.cacheWritten)
        return;
    const GamePicturesRead second = readGamePictures(request);
    checkRead(second);
    require(second.fromCache && second.archivesOpened == 0, "a later read takes the cache");
    for (std::size_t i = 0; i < first.ships.size(); ++i) {
        require(second.ships[i].image == first.ships[i].image, "the cache gives the same pixels");
        require(second.ships[i].origin == first.ships[i].origin, "the cache gives the same origin");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startGuiApplication();
    std::string pattern = (scratchRoot() / "velkoran-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        fuzzing::broken("cannot create the content folder");
    scratch = pattern;
    std::atexit(removeScratch);
    std::filesystem::create_directories(scratch / "content" / "packages");
    overwrite(scratch / "content" / "version", "0.8.0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::span<const unsigned char> restBytes(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0: {
        ResourceIndex index;
        std::vector<ContentProblem> problems;
        readResourceIndex(rest, "\"uqm.rmp\"", 1, index, problems);
        for (const ContentProblem& problem : problems)
            checkProblem(problem);
        break;
    }
    case 1: {
        const auto frame = readFirstFrame(rest, "base/ships/x/x.ani", "\"x.ani\"");
        if (const auto* problem = std::get_if<ContentProblem>(&frame))
            checkProblem(*problem);
        else
            require(contentPath(std::get<AnimationFrame>(frame).picture) == std::get<AnimationFrame>(frame).picture,
                    "a frame's picture stays inside the content");
        break;
    }
    case 2: {
        const auto cache = decodePictureCache(restBytes);
        if (cache)
            require(decodePictureCache(encodePictureCache(*cache)) == cache, "a cache file reads back as written");
        break;
    }
    case 3:
        wholePackage(rest);
        break;
    case 4: {
        if (pngClaimsSlowSize(restBytes))
            return -1;
        const auto image = decodeGamePicture(restBytes, "\"x.png\"", 0);
        if (const auto* problem = std::get_if<ContentProblem>(&image))
            checkProblem(*problem);
        else
            checkPicture(std::get<QImage>(image));
        break;
    }
    }
    return 0;
}
