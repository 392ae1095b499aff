// The game's real content: a content folder built from the game's public
// package (its uqm.rmp and base/ships, repacked as the one package of the
// folder, and a version file). The test command fetches Debian's
// uqm-content package for it (scripts/game-content.sh); without it the test
// is skipped and says why.

#include "gamecontent/gamepictures.h"

#include "support/scratchfolder.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <zip.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velkoran {
namespace {

using namespace velkoran::testing;

// Reads the pictures of all 25 ships through readGamePictures and compares each with the PNG taken
// straight from the package. gamePackage names the package and whyMissing gives the reason for a
// skip; ZipReader holds the package open while buildContentFolder copies entries out of it, and
// later hands out the original PNG bytes. A second read with the same request then has to come
// from the cache that the first one left.
std::string gamePackage() {
    // A variable set to an empty string counts as not set, so the built-in default applies.
    if (const char* set = std::getenv("VELKORAN_GAME_PACKAGE"); set != nullptr && *set != '\0')
        return set;
    return VELKORAN_GAME_PACKAGE_DEFAULT;
}

// Why the package is not there: the fetch script's own words when it left
// them beside the package.
std::string whyMissing(const std::string& package) {
    const std::filesystem::path note = utf8Path(package).parent_path() / "unavailable";
    // A note that does not exist needs no check of its own: the stream yields nothing, the reason
    // stays empty and the general sentence below is used.
    std::ifstream in(note);
    std::string reason((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (reason.empty())
        reason = "scripts/game-content.sh has not fetched it";
    return "the game's package " + package + " is not here: " + reason;
}

// The grid pictures of the 25 ships in the game's order (0.8.0 content).
constexpr std::array<std::array<int, 2>, 25> GridSizes = {{
    {16, 21}, {17, 14}, {31, 32}, {32, 31}, {28, 28}, {13, 32}, {32, 29}, {32, 31}, {30, 30},
    {32, 32}, {26, 25}, {29, 23}, {27, 20}, {9, 15},  {32, 32}, {28, 22}, {13, 30}, {17, 30},
    {22, 22}, {12, 14}, {29, 32}, {31, 31}, {15, 18}, {19, 13}, {23, 24},
}};

// Owns the open archive for its whole life. Copying is deleted because two owners would both
// discard the same handle.
class ZipReader {
public:
    explicit ZipReader(const std::string& path) {
        int error = 0;
        // A failure leaves the handle null and is not reported here, so callers check get() before
        // using the reader.
        m_zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    }
    ~ZipReader() {
        // Discarding closes the archive without writing anything back, which is all that a
        // read-only one needs.
        if (m_zip != nullptr)
            zip_discard(m_zip);
    }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    zip_t* get() const { return m_zip; }

    // Gives the entry's unpacked bytes. A missing entry, one that cannot be opened and a short
    // read all give an empty vector, so the caller cannot tell them apart or from an empty entry.
    std::vector<unsigned char> read(const std::string& name) const {
        zip_stat_t stat;
        if (zip_stat(m_zip, name.c_str(), 0, &stat) != 0)
            return {};
        std::vector<unsigned char> bytes(stat.size);
        zip_file_t* file = zip_fopen(m_zip, name.c_str(), 0);
        if (file == nullptr)
            return {};
        const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        if (got != static_cast<zip_int64_t>(bytes.size()))
            return {};
        return bytes;
    }

private:
    zip_t* m_zip = nullptr;
};

// Builds <folder>/version and <folder>/packages/uqm-0.8.0-content.uqm from
// the game's uqm.rmp and every entry under base/ships/, copied as stored.
bool buildContentFolder(const ZipReader& game, const std::string& folder) {
    std::filesystem::create_directories(utf8Path(folder) / "packages");
    std::ofstream(utf8Path(folder) / "version") << "0.8.0\n";
    const std::string target = (utf8Path(folder) / "packages" / "uqm-0.8.0-content.uqm").string();
    int error = 0;
    zip_t* out = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (out == nullptr)
        return false;
    const zip_int64_t count = zip_get_num_entries(game.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // The name is taken raw and added raw below, so its bytes stay the same whatever encoding
        // the package uses.
        const std::string name = zip_get_name(game.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name != "uqm.rmp" && !name.starts_with("base/ships/"))
            continue;
        zip_source_t* source = zip_source_zip(out, game.get(), static_cast<zip_uint64_t>(i), 0, 0, -1);
        if (source == nullptr || zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_RAW) < 0) {
            // Drops everything added so far, so a failure leaves no half-filled package behind.
            zip_discard(out);
            return false;
        }
    }
    // libzip reads the sources and writes the file only now, so the game's package has to be open
    // until this call is done, and its result decides whether the folder is usable.
    return zip_close(out) == 0;
}

TEST(GamePackage, TheGridShowsTheGamesOwnPicturesPixelForPixel) {
    ensureGuiApplication();
    const std::string package = gamePackage();
    if (!std::filesystem::is_regular_file(utf8Path(package)))
        GTEST_SKIP() << whyMissing(package);
    const ZipReader game(package);
    ASSERT_NE(game.get(), nullptr) << package;

    const ScratchFolder scratch;
    const std::string content = scratch / "content";
    ASSERT_TRUE(buildContentFolder(game, content));

    GamePictureRequest request;
    request.search.chosen = content;
    request.search.exists = [](const std::string& path) { return std::filesystem::exists(utf8Path(path)); };
    request.search.isFile = [](const std::string& path) { return std::filesystem::is_regular_file(utf8Path(path)); };
    // Numbers 0 to 13 belong to sc1 and 14 to 24 to sc2. All ships can share one name because for
    // these two games the race follows from the number.
    for (int number = 0; number < GameShipCount; ++number)
        request.ships.push_back({number, number < 14 ? "sc1" : "sc2", "ship"});
    request.cacheFolder = scratch / "cache";

    const GamePicturesRead read = readGamePictures(request);
    // The message is built only when the check fails, and then the list has a first element.
    ASSERT_TRUE(read.problems.empty()) << contentProblemText(read.problems.front());
    // Also keeps the index into GridSizes within its 25 rows.
    ASSERT_EQ(read.ships.size(), 25u);
    const std::string repacked = joinPath(content, "packages/uqm-0.8.0-content.uqm");
    for (std::size_t i = 0; i < read.ships.size(); ++i) {
        const ShipPicture& ship = read.ships[i];
        SCOPED_TRACE(ship.raceKey);
        ASSERT_FALSE(ship.image.isNull());
        EXPECT_EQ(ship.image.size(), QSize(GridSizes[i][0], GridSizes[i][1]));
        EXPECT_EQ(ship.origin.container, repacked);
        EXPECT_TRUE(ship.origin.inArchive);
        EXPECT_TRUE(ship.origin.entry.starts_with("base/ships/")) << ship.origin.entry;
        EXPECT_TRUE(ship.origin.entry.ends_with("-meleeicons-000.png")) << ship.origin.entry;
        // For a picture of 16 by 21 the hotspot may lie from 0 to 15 across and from 0 to 20 down.
        EXPECT_TRUE(QRect(QPoint(0, 0), ship.image.size()).contains(ship.hotspot));
        // Looks up the reported entry in the original package, not in the repacked one, so the
        // pixels are compared with a source that neither the repacking nor the reader has touched.
        const std::vector<unsigned char> png = game.read(ship.origin.entry);
        // Brought to ARGB32 because QImage treats images of different formats as unequal, and a
        // PNG with a palette decodes to an indexed one.
        const QImage direct =
            QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG").convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(ship.image, direct) << "the same pixels as the PNG decoded by itself";
        EXPECT_TRUE(ship.image.hasAlphaChannel());
    }

    // The request is unchanged, cache folder included; with another one the cache of the first
    // read would not be found.
    const GamePicturesRead again = readGamePictures(request);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.archivesOpened, 0u);
    for (std::size_t i = 0; i < read.ships.size(); ++i) {
        EXPECT_EQ(again.ships[i].image, read.ships[i].image) << i;
        EXPECT_EQ(again.ships[i].origin, read.ships[i].origin) << i;
    }
}

} // namespace
} // namespace velkoran
